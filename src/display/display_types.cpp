/*
 * Describes the display and language behaviours to the registry, pairing text names with C++
 * enumerations, a record, fields and methods. Each enumeration or record stands before the
 * component whose fields or methods use it. The strings are separate from the C++ names beside
 * them, so renaming a member does not rename its entry here, and odd spellings are part of the
 * registered names.
 */
#include "display/display_types.h"

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "display/fix_label_text.h"
#include "display/graphics_quality_control_handler.h"
#include "display/graphics_quality_controller.h"
#include "display/language_selector_handler.h"
#include "display/language_setter.h"
#include "display/screen_resolution_controller.h"

namespace quillo {

void registerDisplayTypes(Registry& registry) {
    // SetAtlasesResolution, registered below, takes this type and stores its number, so "HD" ends
    // up in the settings as 1.
    registry.enumeration<AtlasResolution>(
        "AtlasResolution", {{"SD", AtlasResolution::SD}, {"HD", AtlasResolution::HD}, {"UD", AtlasResolution::UD}});
    // A record rather than a component: GraphicsQualityController holds this style by value as one
    // of its fields.
    registry.record<OverlayTextStyle>("OverlayTextStyle")
        .field("fontSize", &OverlayTextStyle::fontSize)
        .field("textColor", &OverlayTextStyle::textColor);
    registry.component<GraphicsQualityController>("GraphicsQualityController")
        .base<Behaviour>()
        .field("style", &GraphicsQualityController::style)
        .field("disableInEditor", &GraphicsQualityController::disableInEditor)
        .field("HDResolutionCutOffWidth", &GraphicsQualityController::HDResolutionCutOffWidth)
        .field("UDResolutionCutOffWidth", &GraphicsQualityController::UDResolutionCutOffWidth)
        .field("ReferenceAtlas", &GraphicsQualityController::ReferenceAtlas)
        .op("GetAtlasesResolustion", &GraphicsQualityController::GetAtlasesResolustion)
        .op("SetAtlasesResolution", &GraphicsQualityController::SetAtlasesResolution)
        .op("UpdateAtlasReferences", &GraphicsQualityController::UpdateAtlasReferences);
    // The op takes no position as an argument; the handler reads it from its scroll bar at the
    // moment of the call.
    registry.component<GraphicsQualityControlHandler>("GraphicsQualityControlHandler")
        .base<Behaviour>()
        .field("scrlbar_GrapicsQuality", &GraphicsQualityControlHandler::scrlbar_GrapicsQuality)
        .field("numberOfSteps", &GraphicsQualityControlHandler::numberOfSteps)
        .op("UpdateGraphicsQualitySettings", &GraphicsQualityControlHandler::UpdateGraphicsQualitySettings);

    // fitScreen tests for FixedWidth alone, so a further mode added here would be treated as
    // FixedHeight until that function handles it.
    registry.enumeration<AdjustMode>("AdjustMode",
                                     {{"FixedHeight", AdjustMode::FixedHeight}, {"FixedWidth", AdjustMode::FixedWidth}});
    // There are fields but no op, since the fit runs from onStart through a private method. That
    // method copies the values it needs at that moment, so writing a field later does not fit the
    // screen again.
    registry.component<ScreenResolutionController>("ScreenResolutionController")
        .base<Behaviour>()
        .field("targetWidth", &ScreenResolutionController::targetWidth)
        .field("targetHeight", &ScreenResolutionController::targetHeight)
        .field("targetAspectRatio", &ScreenResolutionController::targetAspectRatio)
        .field("cameraOrthoSize", &ScreenResolutionController::cameraOrthoSize)
        .field("maxAspectRatio", &ScreenResolutionController::maxAspectRatio)
        .field("MinCameraHieght", &ScreenResolutionController::MinCameraHieght)
        .field("minAspectRatio", &ScreenResolutionController::minAspectRatio)
        .field("MinCameraWidth", &ScreenResolutionController::MinCameraWidth)
        .field("Mode", &ScreenResolutionController::Mode)
        .field("Root", &ScreenResolutionController::Root)
        .field("mainCamera", &ScreenResolutionController::mainCamera);

    // languageName keeps the same nine names in a table ordered by the enumeration's numbers. A
    // language added here has to be added there too; otherwise its name comes back empty and
    // LanguageSetter reports that it is not a language.
    registry.enumeration<Languages>("Languages", {{"ENG", Languages::ENG},
                                                  {"ARA", Languages::ARA},
                                                  {"FRE", Languages::FRE},
                                                  {"RUS", Languages::RUS},
                                                  {"SPA", Languages::SPA},
                                                  {"GER", Languages::GER},
                                                  {"JAP", Languages::JAP},
                                                  {"KOR", Languages::KOR},
                                                  {"CHI", Languages::CHI}});
    // The op has no parameter because the language comes from the field, which lets each button
    // carry its own choice.
    registry.component<LanguageSetter>("LanguageSetter")
        .base<Behaviour>()
        .field("Language", &LanguageSetter::Language)
        .op("SetLanguage", &LanguageSetter::SetLanguage);
    // This `Languages` field is a list of name strings, not the enumeration of the same name
    // registered above. The order of the list decides where each name lies on the slider.
    registry.component<LanguageSelectorHandler>("LanguageSelectorHandler")
        .base<Behaviour>()
        .field("Languages", &LanguageSelectorHandler::Languages)
        .op("OnSelectedLanguageChanged", &LanguageSelectorHandler::OnSelectedLanguageChanged);
    // Both flags are read each time text is shaped, so a change to them shows only once the label
    // has new text to shape.
    registry.component<FixLabelText>("FixLabelText")
        .base<Behaviour>()
        .field("tashkeel", &FixLabelText::tashkeel)
        .field("hinduNumbers", &FixLabelText::hinduNumbers);
}

}  // namespace quillo
