// Runs the render test's record view in-process for a table of option sets,
// as "ZVR8.exe --render-test OUT --view record ..." runs it: each PNG has the
// asked size and palette colours where solid areas lie, and each layout dump
// equals the dump the native build writes for the same options, except for
// the sizes of text measured by GDI+. The pictures stay under the build tree
// for a person to look at. Two runs go through the program itself.
#include "Win32Kit/tests/DrawingTestSupport.h"

#include "app/paint/Palette.h"
#include "app/record/RecordViewLayout.h"
#include "app/render/RenderTestRun_win.h"
#include "app/tests/ProgramProcess_win.h"
#include "app/tests/RecordRenderCases.h"
#include "common/Utf.h"
#include "core/text/L10n.h"
#include "TestPaths.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordRenderCases;

const Palette palette;

std::string imagePath(const std::string& name) {
    return std::string(ZVR_PAINT_IMAGES_DIR) + "/render-record-" + name + ".png";
}

std::string readFile(const std::string& path) {
    std::ifstream in(Utf::toPath(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    return RenderTestStates::linesOf(text);
}

// A text mark's box and grip follow the width GDI+ measures; everything else
// is the same on every platform.
bool isTextMeasured(const std::string& line) {
    const std::string id = line.substr(0, line.find(' '));
    return id.starts_with("mark:") && (id.ends_with(":box") || id.ends_with(":resize"));
}

class RecordRenderImages : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        L10n::shared().boot("en-US");  // the shipped texts, found above the test program
        std::filesystem::create_directories(Utf::toPath(ZVR_PAINT_IMAGES_DIR));
    }

    // The saved image, read back.
    struct Image {
        Gdiplus::GpBitmap* bitmap = nullptr;
        ~Image() {
            if (bitmap) Gdiplus::DllExports::GdipDisposeImage(bitmap);
        }
        UINT width() const {
            UINT w = 0;
            Gdiplus::DllExports::GdipGetImageWidth(bitmap, &w);
            return w;
        }
        UINT height() const {
            UINT h = 0;
            Gdiplus::DllExports::GdipGetImageHeight(bitmap, &h);
            return h;
        }
        std::uint32_t at(double x, double y) const {
            Gdiplus::ARGB argb = 0;
            Gdiplus::DllExports::GdipBitmapGetPixel(bitmap, static_cast<INT>(x), static_cast<INT>(y), &argb);
            return argb;
        }
    };

    static void load(Image& image, const std::string& path) {
        const std::wstring wide = Utf::toWide(path);
        Gdiplus::DllExports::GdipCreateBitmapFromFile(wide.c_str(), &image.bitmap);
    }

    static void expectColour(const Image& image, const Probe& probe, const std::string& name) {
        EXPECT_TRUE(channelsNear(image.at(probe.x, probe.y), probe.color.argb, 2))
            << name << ": " << probe.what << " at (" << probe.x << ", " << probe.y << ") is " << std::hex
            << image.at(probe.x, probe.y) << " instead of " << probe.color.argb;
    }

    static void expectDumpLikeNative(const std::string& dump, const RenderCase& c) {
        const auto actual = lines(dump);
        const auto expected = lines(readFile(expectedLayoutPath(c)));
        ASSERT_FALSE(expected.empty()) << c.name;
        ASSERT_EQ(actual.size(), expected.size()) << c.name;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            if (isTextMeasured(expected[i])) {
                EXPECT_EQ(actual[i].substr(0, actual[i].find(' ')),
                          expected[i].substr(0, expected[i].find(' ')))
                    << c.name << " line " << i + 1;
            } else {
                EXPECT_EQ(actual[i], expected[i]) << c.name << " line " << i + 1;
            }
        }
        EXPECT_TRUE(dump.ends_with("\n")) << c.name;
    }
};

TEST_F(RecordRenderImages, EveryCaseHasItsSizeColoursAndNativeLayout) {
    for (const RenderCase& c : renderCases()) {
        const std::string path = imagePath(c.name);
        std::filesystem::remove(Utf::toPath(path + ".layout.txt"));
        RenderTest::Arguments arguments{"--render-test", path, "--view", "record", "--dump-layout"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_TRUE(RenderTest::runRenderTest(arguments, path)) << c.name;

        Image image;
        load(image, path);
        ASSERT_NE(image.bitmap, nullptr) << c.name;
        EXPECT_EQ(image.width(), static_cast<UINT>(c.width)) << c.name;
        EXPECT_EQ(image.height(), static_cast<UINT>(c.height)) << c.name;
        for (const Probe& probe : commonProbes(c)) expectColour(image, probe, c.name);
        for (const Probe& probe : c.probes) expectColour(image, probe, c.name);

        expectDumpLikeNative(readFile(path + ".layout.txt"), c);
    }
}

// Runs the program's render test with these arguments after the output path;
// its exit code, or 0xDEAD when it did not start or end.
DWORD runProgram(const std::string& path, const std::vector<std::string>& arguments) {
    std::wstring line = L"--render-test \"" + Utf::toWide(path) + L"\"";
    for (const std::string& argument : arguments) line += L" \"" + Utf::toWide(argument) + L"\"";
    return ProgramProcess::runToEnd(line);
}

TEST_F(RecordRenderImages, ProgramRendersAClampedViewForOutOfRangeOptions) {
    const RenderCase& c = outOfRangeCase();
    const std::string path = imagePath("program");
    std::filesystem::remove(Utf::toPath(path + ".layout.txt"));
    std::vector<std::string> arguments{"--view", "record", "--dump-layout"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(runProgram(path, arguments), 0u);

    Image image;
    load(image, path);
    ASSERT_NE(image.bitmap, nullptr);
    EXPECT_EQ(image.width(), 1120u);
    EXPECT_EQ(image.height(), 740u);
    expectDumpLikeNative(readFile(path + ".layout.txt"), c);
}

TEST_F(RecordRenderImages, ProgramFailsASizeItCannotDrawAndWritesNothing) {
    const std::string path = imagePath("no-size");
    std::filesystem::remove(Utf::toPath(path));
    std::filesystem::remove(Utf::toPath(path + ".layout.txt"));
    EXPECT_EQ(runProgram(path, {"--view", "record", "--dump-layout", "--size", "0x740", "--marks"}), 1u);
    EXPECT_FALSE(std::filesystem::exists(Utf::toPath(path)));
    EXPECT_FALSE(std::filesystem::exists(Utf::toPath(path + ".layout.txt")));
}

}}  // namespace ZVR_UNIT_ID
