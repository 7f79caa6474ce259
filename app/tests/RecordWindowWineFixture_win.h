#pragma once

// What a Wine test of record windows in this process needs around it: GDI+,
// the main thread's work queue, the installation's key in the run's settings
// folder, a fresh folder for the test's files and the folder for pictures.
#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/MainThreadQueue.h"
#include "app/tests/WindowMessages_win.h"
#include "common/Utf.h"
#include "core/files/KeySettings.h"
#include "core/text/L10n.h"
#include "core/text/LanguageCatalog.h"
#include "TestPaths.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

class RecordWindowWineFixture : public testing::Test {
protected:
    // `folderName` is the test's own folder under the temporary folder.
    explicit RecordWindowWineFixture(std::wstring folderName) : folderName_(std::move(folderName)) {}

    void SetUp() override {
        GDIPlus::startup();
        MainThreadQueue::wakeHandle();
        keyFile = KeySettings::defaultFile();
        std::filesystem::create_directories(keyFile.parent_path());
        std::ofstream(keyFile, std::ios::binary) << installation.encode();
        folder = std::filesystem::temp_directory_path() / folderName_;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        images = Utf::toPath(ZVR_PAINT_IMAGES_DIR);
        std::filesystem::create_directories(images);
    }
    void TearDown() override {
        WindowMessages::pump(50);
        std::filesystem::remove_all(folder);
        GDIPlus::shutdown();
    }

    // The languages shipped beside the program, in English.
    static void bootProgramLanguages() {
        L10n::shared().boot(
            "en-US", LanguageCatalog::load(Utf::fromPath(Utf::toPath(ZVR8_PROGRAM).parent_path() / "lang")));
    }

    const KeySettings installation = KeySettings::generated();
    std::filesystem::path keyFile;
    std::filesystem::path folder;
    std::filesystem::path images;

private:
    std::wstring folderName_;
};
