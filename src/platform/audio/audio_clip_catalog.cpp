/*
 * Looks for the clip's file on disk at each call, without opening it or remembering the answer.
 */
#include "platform/audio/audio_clip_catalog.h"

#include "core/asset_ref.h"
#include "platform/audio/audio_clip.h"

namespace quillo {

bool AudioClipCatalog::has(std::string_view kind, const std::string& name) const {
    if (kind == AudioClipAsset::kind) return findClipFile(assetsDir_, name).has_value();
    return next_ ? next_->has(kind, name) : true;
}

}  // namespace quillo
