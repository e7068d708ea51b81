/*
 * Checks the store in ordinary use: values of both kinds, defaults, deletion, key order, and what
 * is still there after closing and opening again. A test may call openStore() several times on the
 * same folder; persistence is shown by letting one store go out of scope and reading through the
 * next. Several tests finish by requiring an empty log, since ordinary use should report nothing.
 */
#include "core/log.h"
#include "platform/store/settings_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace quillo {
namespace {

using testing::TempFolder;

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() { log.setEcho(false); }

    // The "data" folder is not made beforehand, so the first opening has to create it, and a test
    // that never calls this can expect the temporary folder to stay empty.
    SettingsStore openStore() { return SettingsStore::open(folder.path() / "data", log); }

    TempFolder folder;
    Log log;
};

TEST_F(SettingsStoreTest, OpeningMakesTheFolderAndFileQuietly) {
    SettingsStore store = openStore();
    EXPECT_TRUE(store.isSaved());
    EXPECT_EQ(store.filePath(), folder.path() / "data" / "settings.sqlite3");
    EXPECT_TRUE(std::filesystem::is_regular_file(store.filePath()));
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SettingsStoreTest, ValuesComeBackExactlyAndSurviveReopening) {
    struct Case {
        const char* key;
        SettingValue value;
    };
    // Picked for what could go wrong in storage: both ends of the 32-bit range, an empty key, an
    // empty text, and quotes that would break a statement if values were pasted into the SQL. "42"
    // must come back as text and not as the number 42.
    const Case cases[] = {
        {"HINTS", 25},
        {"Music", 0},
        {"lowest", INT32_MIN},
        {"highest", INT32_MAX},
        {"negative", -1},
        {"Level_7", std::string("P1:0;P2:58,110;P3:41,25;P4:2,3;P5:2;P6:3;P7:3;P8:2;P9:2;P10:0")},
        {"empty text", std::string()},
        {"digits as text", std::string("42")},
        {"quotes'and\"semicolons;--", std::string("'); DROP TABLE settings; --")},
        {"", std::string("an empty key is a key")},
        {"unicode \xD9\x84\xD8\xBA\xD8\xA9", std::string("\xE4\xB8\xAD\xE6\x96\x87 text")},
        {"embedded newline", std::string("one\ntwo")},
    };
    // Compares kind as well as content, because find() is matched against the whole variant. The
    // defaults 12345 and "default" occur nowhere in the table, so a getter that wrongly fell back
    // to them would fail here.
    auto check = [&](const SettingsStore& store, const Case& c) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store.hasKey(c.key));
        ASSERT_EQ(store.find(c.key), c.value);
        if (const auto* number = std::get_if<std::int32_t>(&c.value)) {
            EXPECT_EQ(store.getInt(c.key, 12345), *number);
        } else {
            EXPECT_EQ(store.getString(c.key, "default"), std::get<std::string>(c.value));
        }
    };
    {
        SettingsStore store = openStore();
        for (const Case& c : cases) {
            if (const auto* number = std::get_if<std::int32_t>(&c.value)) {
                store.setInt(c.key, *number);
            } else {
                store.setString(c.key, std::get<std::string>(c.value));
            }
        }
        for (const Case& c : cases) check(store, c);
    }
    SettingsStore reopened = openStore();
    for (const Case& c : cases) check(reopened, c);
    // The twelve keys are all different, so an equal count means that none was merged with another
    // and nothing extra was stored.
    EXPECT_EQ(reopened.entries().size(), std::size(cases));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SettingsStoreTest, MissingKeysAndTheWrongKindGiveTheDefault) {
    SettingsStore store = openStore();
    store.setInt("number", 7);
    store.setString("text", "seven");

    EXPECT_EQ(store.getInt("absent", 25), 25);
    EXPECT_EQ(store.getString("absent", "none"), "none");
    EXPECT_EQ(store.getInt("absent"), 0);
    EXPECT_EQ(store.getString("absent"), "");
    EXPECT_FALSE(store.hasKey("absent"));
    EXPECT_EQ(store.find("absent"), std::nullopt);

    // The key exists but holds the other kind: 7 is not turned into "7", the caller gets its own
    // default. hasKey() looks at the key alone and still says true.
    EXPECT_EQ(store.getString("number", "fallback"), "fallback");
    EXPECT_EQ(store.getInt("text", -3), -3);
    EXPECT_TRUE(store.hasKey("number"));
    EXPECT_TRUE(store.hasKey("text"));
}

TEST_F(SettingsStoreTest, WritingOneKindReplacesTheOther) {
    using Write = std::function<void(SettingsStore&)>;
    // Each case writes the same key twice, and expected is what the second write must leave. "5"
    // over 5 keeps the digit and changes only the kind, so a store that kept the old kind would be
    // caught.
    struct Case {
        const char* name;
        Write first;
        Write second;
        SettingValue expected;
    };
    const Case cases[] = {
        {"string over int", [](SettingsStore& s) { s.setInt("k", 5); },
         [](SettingsStore& s) { s.setString("k", "5"); }, std::string("5")},
        {"int over string", [](SettingsStore& s) { s.setString("k", "five"); },
         [](SettingsStore& s) { s.setInt("k", 5); }, 5},
        {"int over int", [](SettingsStore& s) { s.setInt("k", 1); }, [](SettingsStore& s) { s.setInt("k", 2); }, 2},
        {"string over string", [](SettingsStore& s) { s.setString("k", "a"); },
         [](SettingsStore& s) { s.setString("k", "b"); }, std::string("b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SettingsStore store = openStore();
            // The cases share one file, so this clears the "k" left by the case before.
            store.deleteAll();
            c.first(store);
            c.second(store);
        }
        SettingsStore reopened = openStore();
        // Comparing the full list shows that the second write replaced the first; a store keeping
        // each kind separately could hold "k" twice.
        EXPECT_EQ(reopened.entries(), (std::vector<SettingEntry>{{"k", c.expected}}));
        if (std::holds_alternative<std::int32_t>(c.expected)) {
            EXPECT_EQ(reopened.getString("k", "old kind gone"), "old kind gone");
        } else {
            EXPECT_EQ(reopened.getInt("k", -99), -99);
        }
    }
}

TEST_F(SettingsStoreTest, DeletingOneKeyOrAllPersists) {
    {
        SettingsStore store = openStore();
        store.setInt("Sound", 1);
        store.setInt("Music", 1);
        store.setString("Level_1", "P1:0");
        store.deleteKey("Music");
        // Deleting a key that does not exist must pass quietly; the log check at the end of the
        // test covers this too.
        store.deleteKey("never there");
        EXPECT_FALSE(store.hasKey("Music"));
    }
    {
        SettingsStore store = openStore();
        // Level_1 was written last but is listed first, as entries come sorted by key.
        EXPECT_EQ(store.entries(),
                  (std::vector<SettingEntry>{{"Level_1", std::string("P1:0")}, {"Sound", 1}}));
        store.deleteAll();
        EXPECT_TRUE(store.entries().empty());
    }
    SettingsStore store = openStore();
    EXPECT_TRUE(store.entries().empty());
    store.setInt("FirstWelcome", 1);
    EXPECT_EQ(store.getInt("FirstWelcome"), 1);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SettingsStoreTest, EntriesAreSortedByKeyBytes) {
    SettingsStore store = openStore();
    for (const char* key : {"b", "Level_10", "a", "Level_2", "B", "Level_1"}) store.setString(key, key);
    std::vector<std::string> keys;
    for (const SettingEntry& entry : store.entries()) keys.push_back(entry.key);
    // Plain byte order: capitals come before small letters, "Level_1" before "Level_10" because it
    // is its beginning, and "Level_10" before "Level_2" because '1' is less than '2'. Numbers
    // inside keys are not compared as numbers.
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "Level_1", "Level_10", "Level_2", "a", "b"}));
}

TEST_F(SettingsStoreTest, InMemoryStoreWorksButSavesNothing) {
    SettingsStore store = SettingsStore::inMemory(log);
    EXPECT_FALSE(store.isSaved());
    EXPECT_TRUE(store.filePath().empty());
    store.setInt("HINTS", 24);
    // Writes the other kind over the same key, so the replacing rule is checked for a store
    // without a file as well.
    store.setString("HINTS", "replaced");
    EXPECT_EQ(store.getString("HINTS"), "replaced");
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("HINTS"));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace quillo
