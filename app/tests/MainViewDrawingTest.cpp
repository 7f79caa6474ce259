/*
 * Draws main-view Content into a recording canvas and checks the recorded calls: which texts
 * appear, in what colour and font, where underlines, fills, polylines and dots fall, and how
 * cards, menus, tooltips, the download bar and the trend are laid out. The fixture boots English
 * plus a few format strings and a second, empty Chinese bundle. Any key without a string is drawn
 * as the key itself, which is why many expectations name keys such as value.recording. Each draw
 * resets the canvas first, so one test can draw several contents and inspect each result alone.
 */
#include "app/main/MainViewDrawing.h"
#include "app/main/MainViewLayout.h"
#include "app/paint/InteractionLook.h"
#include "app/paint/Palette.h"
#include "app/tests/RecordedCalls.h"
#include "app/tests/TestTexts.h"
#include "core/text/GraphemeClusters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace { namespace ZVR_UNIT_ID {

using namespace MainView;
using Call = RecordedCalls::Call;
using Text = Picture::Text;
using Line = Picture::Line;

// A default palette and a 1024 by 720 client area, the size every draw uses unless given another.
const Palette palette;
constexpr double W = 1024, H = 720;

Content connected(std::optional<MeterModel> model = MeterModel::zvr821) {
    Content content;
    content.connection = Connection::Connected{};
    content.portName = "COM3";
    content.model = model;
    return content;
}

// s1: 0x08 A-weighting, 0x10 FAST, 0x04 MAX/MIN, 0x01 recording; s2 the range.
MeterReading reading(std::uint8_t s1, std::uint8_t s2, std::optional<double> max = {},
                     std::optional<double> min = {}) {
    // Both levels are 63.4 and the device clock reads 09:05:00; only the status bytes and the
    // MAX/MIN values vary.
    return MeterReading(MeterStatus(s1, s2), 63.4, 63.4, max, min, DeviceClock{9, 5, 0}, {});
}

class MainViewDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        auto strings = TestTexts::english();
        strings.insert({{"status.port", "Port: {0}"},
                        {"status.model", "Model: {0}"},
                        {"status.poll", "Poll: {0} s"},
                        {"value.noData", "--"},
                        {"download.progress", "{0} of {1} blocks ({2}%)"},
                        {"dialog.version.body", "Version {0}"},
                        {"tip.open", "Open a file"}});
        // The Chinese bundle holds no strings; it gives the language submenu its second row.
        L10n::shared().boot("en-US", LanguageCatalog({LanguageBundle{"en-US", "English", "Segoe UI", 10, strings},
                                                      LanguageBundle{"zh-Hant", "繁體中文", "Microsoft JhengHei UI",
                                                                     20, {}}},
                                                     "lang"));
    }

    std::vector<Call> drawn(const Content& content, double width = W, double height = H) {
        // Without the reset, calls from an earlier draw in the same test would be counted again.
        canvas.reset();
        draw(canvas, width, height, content, palette);
        return canvas.calls();
    }

    // The one drawText call with this text; fails when there is none.
    Text text(const std::vector<Call>& calls, std::string_view wanted) {
        const std::vector<Text> texts = RecordedCalls::callsOf<Text>(calls);
        const auto it = std::find_if(texts.begin(), texts.end(), [&](const Text& c) { return c.text == wanted; });
        EXPECT_NE(it, texts.end()) << "no text " << wanted;
        // Falls back to an empty Text so the test can go on after reporting the miss.
        return it == texts.end() ? Text{} : *it;
    }
    static bool hasText(const std::vector<Call>& calls, std::string_view wanted) {
        const std::vector<Text> texts = RecordedCalls::callsOf<Text>(calls);
        return std::any_of(texts.begin(), texts.end(), [&](const Text& c) { return c.text == wanted; });
    }
    // The calls of a kind drawn inside a rectangle (their own rectangle's centre in it).
    template <typename Kind>
    static std::vector<Kind> within(const std::vector<Call>& calls, const Rect& r) {
        std::vector<Kind> out;
        // A call counts as inside when the centre of its own rectangle is, so a text straddling an
        // edge is placed by its middle.
        for (const Kind& c : RecordedCalls::callsOf<Kind>(calls))
            if (r.contains(c.rect.midX(), c.rect.midY())) out.push_back(c);
        return out;
    }

    RecordedCalls canvas;
};

TEST_F(MainViewDrawingTest, StatusBarShowsConnectionInGreenOnlyWhileConnected) {
    auto calls = drawn(connected());
    // Only the Connected status takes the success colour; the port and poll texts stay in the
    // plain text colour.
    EXPECT_EQ(text(calls, "Connected").color, palette.success);
    EXPECT_EQ(text(calls, "Port: COM3").color, palette.text);
    EXPECT_EQ(text(calls, "Poll: 0.5 s").color, palette.text);

    Content searching;
    calls = drawn(searching);
    EXPECT_EQ(text(calls, "Searching for a meter…").color, palette.text);
    // A missing port name is drawn with the value.noData text, here --.
    EXPECT_TRUE(hasText(calls, "Port: --"));
}

TEST_F(MainViewDrawingTest, InfoRowsWithoutAReadingAreNoDataAndFollowTheLogger) {
    struct Case {
        std::optional<MeterModel> model;
        std::size_t rows;
    } cases[] = {{std::nullopt, 8}, {MeterModel::zvr821, 8}, {MeterModel::zvr820K, 7}};
    for (const auto& c : cases) {
        // Without a reading each row is --; the ZVR-820K gets one row fewer than the ZVR-821 or an
        // unknown model.
        const auto rows = statusRows(connected(c.model));
        ASSERT_EQ(rows.size(), c.rows);
        for (const auto& row : rows) EXPECT_EQ(row.value, "--") << row.label;
    }
}

TEST_F(MainViewDrawingTest, InfoRowsOfAReading) {
    Content content = connected();
    // Every status bit is set, the range byte 0x01 reads as medium, 50 to 100 dB, and settling is
    // on.
    content.reading = reading(0x08 | 0x10 | 0x04 | 0x01, 0x01, 71.25, 48.0);
    content.settling = true;
    auto rows = statusRows(content);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].value, "A  (dBA)");
    // The settling text is appended straight after FAST; with no string for it, the key itself
    // shows.
    EXPECT_EQ(rows[1].value, "FASTvalue.settling");
    EXPECT_EQ(rows[2].value, "Med  (50\u2013100 dB)");
    EXPECT_EQ(rows[3].value, "63.4 dBA");
    // 71.25 is shown with one decimal as 71.2, the maximum before the minimum.
    EXPECT_EQ(rows[4].value, "71.2 / 48.0 dBA");
    EXPECT_EQ(rows[5].value, "09:05:00");
    EXPECT_EQ(rows[7].value, "value.recording");

    // MAX/MIN mode with only a maximum, C weighting, SLOW, Auto range.
    content.reading = reading(0x04, 0x03, 70.0, std::nullopt);
    content.settling = false;
    rows = statusRows(content);
    EXPECT_EQ(rows[0].value, "C  (dBC)");
    EXPECT_EQ(rows[1].value, "SLOW");
    EXPECT_EQ(rows[2].value, "Auto  (30\u2013130 dB)");
    // A maximum with no minimum shows the not-in-MAX/MIN text instead of a value.
    EXPECT_EQ(rows[4].value, "value.notInMaxMin");
}

TEST_F(MainViewDrawingTest, RecordingRowIsRedOnlyWhileRecording) {
    Content content = connected();
    content.reading = reading(0x08 | 0x01, 0x01);
    EXPECT_EQ(text(drawn(content), "value.recording").color, palette.alert);
    content.reading = reading(0x08, 0x01);
    EXPECT_EQ(text(drawn(content), "value.notRecording").color, palette.text);
}

TEST_F(MainViewDrawingTest, DeviceKeysShowDisabledPressedLatchedAndHovered) {
    Content offline;
    offline.model = MeterModel::zvr821;
    // This content has a model but no connection, so every key is drawn in the disabled colour.
    auto calls = drawn(offline);
    for (const char* label : {"A/C", "FAST/SLOW", "LEVEL", "MAX/MIN", "EXIT", "REC"})
        EXPECT_EQ(text(calls, label).color, InteractionLook::disabledColor) << label;

    Content content = connected();
    content.reading = reading(0x08 | 0x04 | 0x01, 0x01);
    content.pressed = "key:C";
    content.hovered = "key:L";
    calls = drawn(content);
    // A pressed key draws white text; LEVEL, only hovered, keeps the text colour and shows the
    // hover as an accent fill at alpha 0x14.
    EXPECT_EQ(text(calls, "A/C").color, Color{0xFFFFFFFFu});
    EXPECT_EQ(text(calls, "MAX/MIN").color, palette.accent);  // latched
    EXPECT_EQ(text(calls, "REC").color, palette.alert);       // latched, in its own colour
    EXPECT_EQ(text(calls, "LEVEL").color, palette.text);
    const auto keys = toolbarLayout(&canvas.picture(), W, content).regions;
    const Rect level = regionWithId(keys, "key:L")->rect();
    const auto fills = within<Picture::FillRoundedRect>(calls, level);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().color, palette.accent.withAlpha(0x14));

    // A latched key keeps its look under a card, which disables every key.
    content.overlay = Overlay::About{};
    // The pressed key is cleared so A/C shows only the card's effect.
    content.pressed.reset();
    calls = drawn(content);
    EXPECT_EQ(text(calls, "MAX/MIN").color, palette.accent);
    EXPECT_EQ(text(calls, "A/C").color, InteractionLook::disabledColor);
}

TEST_F(MainViewDrawingTest, MenuBarUnderlinesEachMnemonic) {
    const auto calls = drawn(Content{});
    for (const char* label : {"File", "View", "Help"}) {
        const Text entry = text(calls, label);
        // The underline sits 0.62 of the menu bar's 14.56 px font size below the caption's centre,
        // about 9.03 px.
        const double y = entry.rect.midY() + 0.62 * 14.56;
        const std::vector<Line> lines = RecordedCalls::callsOf<Line>(calls);
        const bool underlined = std::any_of(lines.begin(), lines.end(), [&](const Line& c) {
            // A horizontal, left-to-right line at that height whose start lies within the
            // caption's rectangle counts as the underline.
            return std::abs(c.from.y - y) < 1e-9 && c.to.y == c.from.y && c.to.x > c.from.x &&
                   entry.rect.contains(c.from.x, entry.rect.midY());
        });
        EXPECT_TRUE(underlined) << label;
    }
}

// The canvas measures every text with a sixth of its size of padding at each
// end; the underline must still run under the key's own glyph, in the
// menu bar (centred captions) and in a dropdown (left-aligned labels).
TEST_F(MainViewDrawingTest, MnemonicUnderlineRunsUnderTheKeyGlyphOnly) {
    struct Case {
        const char* language;
        std::string drawn;     // the caption without its marks
        int before;            // characters before the key
        bool inMenuBar;        // else the dropdown of "menu:file"
    };
    const Case cases[] = {
        {"en-US", "File", 0, true},       {"en-US", "View", 0, true},   {"en-US", "Exit", 1, false},
        {"zh-Hant", "檔案(F)", 3, true},  {"zh-Hant", "說明(H)", 3, true}, {"zh-Hant", "結束(X)", 3, false},
    };
    const std::map<std::string, std::string> chinese{
        {"menu.file", "檔案(&F)"}, {"menu.view", "檢視(&V)"}, {"menu.help", "說明(&H)"},
        {"menu.file.exit", "結束(&X)"}};
    // Boots a Chinese bundle whose captions put the mnemonic in brackets after the text, so the
    // key is the fourth character, not the first.
    L10n::shared().boot("en-US", LanguageCatalog({LanguageBundle{"en-US", "English", "Segoe UI", 10,
                                                                 TestTexts::english()},
                                                  LanguageBundle{"zh-Hant", "繁體中文", "Microsoft JhengHei UI", 20,
                                                                 chinese}},
                                                 "lang"));
    // Widens every measurement by a sixth of the size at each end, the padding the expected
    // positions below account for.
    canvas.padMeasuredTexts(1.0 / 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        // Each case switches the shared language before drawing, so the captions come from that
        // bundle.
        L10n::shared().setLanguage(c.language);
        Content content;
        content.menuOpen = "menu:file";
        const auto calls = drawn(content);
        const Text label = text(calls, c.drawn);
        const double size = c.inMenuBar ? 14.56 : 14;
        // With 14 px dropdown text a glyph is 10.5 wide, so for Exit the underline starts 14/6 +
        // 10.5, about 12.83, right of the rectangle's left edge and is 10.5 long.
        const double glyph = 0.75 * size;  // the estimate's width of one character
        // Counts user-perceived characters; 檔案(F) is five, so in the menu bar at 14.56 px (glyph
        // 10.92) its text starts 27.3 left of the centre and the key three glyphs later, 5.46
        // right of it.
        const double count = static_cast<double>(GraphemeClusters::count(c.drawn));
        // Centred glyphs start half their own width left of the centre; a
        // left-aligned text starts after the drawer's leading padding.
        const double textLeft = c.inMenuBar ? label.rect.midX() - count * glyph / 2 : label.rect.x + size / 6;
        const double keyLeft = textLeft + c.before * glyph;
        const double y = label.rect.midY() + 0.62 * size;
        const std::vector<Line> lines = RecordedCalls::callsOf<Line>(calls);
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const Line& call) {
            return std::abs(call.from.y - y) < 1e-9 && call.to.y == call.from.y &&
                   label.rect.contains(call.from.x, label.rect.midY());
        });
        ASSERT_NE(line, lines.end());
        EXPECT_NEAR(line->from.x, keyLeft, 1e-9);
        EXPECT_NEAR(line->to.x - line->from.x, glyph, 1e-9);
    }
}

TEST_F(MainViewDrawingTest, LanguageSubmenuChecksTheCurrentLanguageInItsFont) {
    Content content;
    content.menuOpen = "menu:view";
    content.submenuOpen = "mi:language";
    const auto calls = drawn(content);
    const Text english = text(calls, "English");
    EXPECT_EQ(english.fontFamily, "Segoe UI");
    EXPECT_EQ(text(calls, "繁體中文").fontFamily, "Microsoft JhengHei UI");
    std::vector<Text> checks;
    for (const auto& c : RecordedCalls::callsOf<Text>(calls))
        if (c.text == "\u2713") checks.push_back(c);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].color, palette.accent);
    // The check mark uses the symbol font in the accent colour and sits on the English row, the
    // current language.
    EXPECT_EQ(checks[0].fontFamily, "Segoe UI Symbol");
    EXPECT_NEAR(checks[0].rect.midY(), english.rect.midY(), 1e-9);
}

TEST_F(MainViewDrawingTest, PortDetailsTooLongForTheMenuEndInAnEllipsis) {
    Content content;
    // Only the first row's details are too long for the menu width; the second is short.
    content.portMenu = std::vector<PortMenuRow>{{"COM3", "Silicon Labs CP210x USB to UART Bridge", true},
                                                {"COM4", "USB", false}};
    const auto calls = drawn(content);
    const auto details = within<Text>(calls, {0, 0, W, H});
    const auto longOne = std::find_if(details.begin(), details.end(),
                                      [](const Text& c) { return c.text.starts_with("Silicon"); });
    ASSERT_NE(longOne, details.end());
    EXPECT_TRUE(longOne->text.ends_with("\u2026")) << longOne->text;
    // The cut text, ellipsis included, measures at 12 px no wider than the rectangle it is drawn
    // in.
    EXPECT_LE(canvas.measureText(longOne->text, 12, false, "Segoe UI"), longOne->rect.w);
    EXPECT_TRUE(hasText(calls, "USB"));  // a short one is drawn whole
}

TEST_F(MainViewDrawingTest, DisabledMenuItemHasNoHighlightAndIsGrey) {
    Content content;  // not connected: the download item is disabled
    content.menuOpen = "menu:file";
    content.hovered = "mi:download";
    const auto calls = drawn(content);
    const Text item = text(calls, "Download Memory…");
    EXPECT_EQ(item.color, InteractionLook::disabledColor);
    const Rect row = regionWithId(menuLayout(content), "mi:download")->rect();
    for (const auto& fill : within<Picture::FillRoundedRect>(calls, row))
        EXPECT_NE(fill.color, palette.accent.withAlpha(0x14));
    // Open stays enabled and in the normal colour while not connected.
    EXPECT_EQ(text(calls, "Open…").color, palette.text);
}

TEST_F(MainViewDrawingTest, IntervalMenuMarksTheCurrentChoice) {
    Content content = connected();
    content.intervalMenuOpen = true;
    content.logInterval = 2;
    const auto calls = drawn(content);
    std::vector<Text> checks;
    for (const auto& c : RecordedCalls::callsOf<Text>(calls))
        if (c.text == "\u2713") checks.push_back(c);
    ASSERT_EQ(checks.size(), 1u);
    const auto rows = intervalMenuLayout(&canvas.picture(), W, H, content);
    const auto choice = std::find(LiveLogger::intervalChoices.begin(), LiveLogger::intervalChoices.end(), 2.0);
    // The check's row is found by the index of 2 s in the logger's interval choices, matching the
    // menu's row order.
    const Rect current = rows[static_cast<std::size_t>(choice - LiveLogger::intervalChoices.begin())].rect();
    EXPECT_TRUE(current.contains(checks[0].rect.midX(), checks[0].rect.midY()));
    const auto labels = within<Text>(calls, current);  // the panels below come first
    ASSERT_GE(labels.size(), 2u);
    // The current choice's label is drawn bold in the accent colour.
    EXPECT_EQ(labels.back().text, "2 s");
    EXPECT_TRUE(labels.back().bold);
    EXPECT_EQ(labels.back().color, palette.accent);
}

TEST_F(MainViewDrawingTest, OverlayCardsShowTitleBodyAndButtons) {
    struct Case {
        Overlay overlay;
        std::vector<std::string> texts;  // title, body, buttons
        double height;
    } cases[] = {
        {Overlay::Message{"Saved", "All is well."}, {"Saved", "All is well.", "dialog.ok"}, 210},
        {Overlay::About{}, {"dialog.about.title", "dialog.about.body", "dialog.ok"}, 280},
        {Overlay::Version{}, {"dialog.version.title", "Version 1.0.2", "dialog.ok"}, 220},
        {Overlay::ConfirmQuit{}, {"message.unsaved.title", "message.unsavedQuit.body", "dialog.cancel", "dialog.quit"}, 220},
        {Overlay::Download{45, 100, false}, {"download.title", "45 of 100 blocks (45%)", "dialog.cancel"}, 200},
    };
    for (const auto& c : cases) {
        Content content;
        content.overlay = c.overlay;
        const auto calls = drawn(content);
        // Every card is 480 wide and centred, its height set by its kind, 200 for a download and
        // 280 for About; each text's top-left corner plus one pixel must fall inside.
        const Rect card{(W - 480) / 2, (H - c.height) / 2, 480, c.height};
        for (const auto& t : c.texts) {
            const Text call = text(calls, t);
            EXPECT_TRUE(card.contains(call.rect.x + 1, call.rect.y + 1)) << t;
        }
        // The title is always the first text listed and is drawn bold in the text colour.
        EXPECT_EQ(text(calls, c.texts[0]).color, palette.text);
        EXPECT_TRUE(text(calls, c.texts[0]).bold);
    }
}

TEST_F(MainViewDrawingTest, QuitConfirmationCancelsWithThePrimaryButton) {
    Content content;
    content.overlay = Overlay::ConfirmQuit{};
    const auto calls = drawn(content);
    const Text cancel = text(calls, "dialog.cancel");
    const Text quit = text(calls, "dialog.quit");
    EXPECT_EQ(cancel.color, Color{0xFFFFFFFFu});
    EXPECT_EQ(quit.color, palette.text);
    // Cancel, drawn white as the primary button, sits 116 px right of Quit.
    EXPECT_NEAR(cancel.rect.x - quit.rect.x, 116, 1e-9);
}

TEST_F(MainViewDrawingTest, EmptyMessageBodyDrawsNoBody) {
    Content content;
    content.overlay = Overlay::Message{"Title", ""};
    const auto calls = drawn(content);
    // An empty body would show up as a drawText call with empty text.
    EXPECT_FALSE(hasText(calls, ""));
    EXPECT_TRUE(hasText(calls, "dialog.ok"));
}

TEST_F(MainViewDrawingTest, DownloadBarFollowsTheFraction) {
    struct Case {
        int received;
        std::optional<int> total;
        std::optional<double> barWidth;  // none: no filled part
        std::string line;
    } cases[] = {
        {0, std::nullopt, std::nullopt, "download.directory"},
        {150, 100, 432, "150 of 100 blocks (100%)"},
        {1, 1000, 12, "1 of 1000 blocks (0%)"},
        {50, 100, 216, "50 of 100 blocks (50%)"},
    };
    // A full bar is 432 wide: 50 of 100 fills 216, 150 of 100 is held at full and 100%, 1 of 1000
    // would be under half a pixel yet is drawn 12 wide with 0%, and with no total there is no fill
    // and the directory text shows.
    for (const auto& c : cases) {
        Content content;
        content.overlay = Overlay::Download{c.received, c.total, false};
        const auto calls = drawn(content);
        EXPECT_TRUE(hasText(calls, c.line)) << c.line;
        // The card is 200 tall, so its top is at (720 - 200) / 2 = 260; the bar is the accent fill
        // 80 below that.
        const double cy = (H - 200) / 2;
        std::optional<double> bar;
        for (const auto& call : RecordedCalls::callsOf<Picture::FillRoundedRect>(calls))
            if (call.color == palette.accent && std::abs(call.rect.y - (cy + 80)) < 1e-9) bar = call.rect.w;
        EXPECT_EQ(bar, c.barWidth) << c.line;
    }
}

TEST_F(MainViewDrawingTest, CancellingDownloadGreysItsButton) {
    Content content;
    content.overlay = Overlay::Download{3, 10, true};
    // While cancelling, the card's only button is drawn disabled.
    EXPECT_EQ(text(drawn(content), "dialog.cancel").color, InteractionLook::disabledColor);
}

TEST_F(MainViewDrawingTest, TooltipOnlyForAQuietHover) {
    Content content;
    // Not `= "tool:open"`: pasted beside other files, GCC 12 at -O1 takes the
    // empty optional's string for one being read (-Wmaybe-uninitialized).
    content.hovered.emplace("tool:open");
    auto calls = drawn(content);
    const Text tip = text(calls, "Open a file");
    // The tip is drawn in a fixed light colour 8 px below the hovered button, and its right edge
    // stays at least 6 px inside the window.
    EXPECT_EQ(tip.color, Color{0xFFF2F3F5u});
    const Rect button = regionWithId(toolbarLayout(&canvas.picture(), W, content).regions, "tool:open")->rect();
    EXPECT_NEAR(tip.rect.y, button.maxY() + 8, 1e-9);
    EXPECT_LE(tip.rect.maxX(), W - 6 + 1e-9);

    content.pressed = "tool:open";
    // A pressed button or any open card hides the tip; the port and the device keys have no tip
    // text at all.
    EXPECT_FALSE(hasText(drawn(content), "Open a file"));
    content.pressed.reset();
    content.overlay = Overlay::About{};
    EXPECT_FALSE(hasText(drawn(content), "Open a file"));
    EXPECT_FALSE(tooltipText("port").has_value());
    EXPECT_FALSE(tooltipText("key:C").has_value());
}

TEST_F(MainViewDrawingTest, TrendLabelsSpanAndGaps) {
    Content content = connected();
    content.reading = reading(0x08, 0x01);
    // 240 entries at the default 0.5 s poll span 120 s, labelled from -120 s to 0 s.
    content.trend.assign(240, std::nullopt);
    content.trend[100] = 60;  // isolated: a dot
    for (int k = 200; k < 240; ++k) content.trend[static_cast<std::size_t>(k)] = 70;
    content.trend[220].reset();  // splits the line
    const auto calls = drawn(content);
    for (const char* label : {"-120 s", "-90 s", "-60 s", "-30 s", "0 s"}) EXPECT_TRUE(hasText(calls, label)) << label;
    // Entries 200 to 239, with 220 empty, make two accent polylines of width 1.6; the lone entry
    // at 100 becomes the only dot, 3 px wide.
    const auto lines = canvas.callsOf<Picture::Polyline>();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Picture::Polyline& c) { return c.color == palette.accent && c.width == 1.6; }),
              2);
    const auto dots = canvas.callsOf<Picture::FillEllipse>();
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].rect.w, 3);
}

TEST_F(MainViewDrawingTest, SmallTrendPanelDrawsOnlyItsFace) {
    Content content = connected();
    content.reading = reading(0x08, 0x01);
    content.trend.assign(240, 65.0);
    RecordedCalls target;
    // At a size of 110 by 300 the panel draws no curve, only the title text and a single line.
    drawTrendPanel(target, 0, 0, 110, 300, content, palette);
    EXPECT_TRUE(target.callsOf<Picture::Polyline>().empty());
    EXPECT_EQ(target.texts().size(), 1u);  // the title
    EXPECT_EQ(target.callsOf<Line>().size(), 1u);
}

}}  // namespace ZVR_UNIT_ID
