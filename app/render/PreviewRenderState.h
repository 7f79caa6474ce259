#pragma once

#include "app/print/PrintPreviewController.h"
#include "app/render/RenderOptions.h"

#include <memory>
#include <optional>

// The print preview the render test paints: a record window's content faked
// from options, its print document for settings faked from options, and the
// preview around it, which never gets a window.
namespace RenderTest {

// The settings from "--landscape", "--scale" (per cent), "--no-chart",
// "--no-table", "--no-header" and "--no-pageno"; margins 15 mm.
PrintSettings renderTestPrintSettings(const Arguments& arguments);

// The preview of the record that renderTestRecordContent builds from the
// same options (every record, mark and tool option), printed with those
// settings, with "--paper" (printer paper in mm, default A4), "--a4",
// "--page" (1-based, clamped) and "--hover"; none when the record yields no
// document or the document cannot lay out a page on the paper.
std::unique_ptr<PrintPreviewController> renderTestPreview(const Arguments& arguments);

}  // namespace RenderTest
