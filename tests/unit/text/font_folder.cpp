/*
 * Copies chosen fonts into a temporary folder of their own and deletes it on destruction, so tests
 * can limit the fonts found.
 */
#include "font_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace quillo {

FontFolder::FontFolder(const std::vector<std::string>& fonts) {
    static int counter = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id separates parallel runs, the counter several folders within one test.
    const std::string name = std::string("quillo-fonts-") + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++) + "-" + (test ? test->name() : "none");
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
    for (const std::string& font : fonts) {
        std::filesystem::copy_file(font, path_ / std::filesystem::path(font).filename());
    }
}

FontFolder::~FontFolder() {
    // The error code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace quillo
