#pragma once

// What the timing tool's figures of a record window share: the message pump,
// the record files it times (made once, signed with its own key), a fresh
// process of the tool for a figure of peak memory, and the roads that follow
// an open: the print preview, Save As and the CSV export.

#include "core/files/Ed25519Signer.h"
#include "core/files/Ed25519Verifier.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

class RecordWindowController;

namespace RenderTimingRecords {

using Clock = std::chrono::steady_clock;

// Runs the message loop and the main thread's work queue for a while.
void pumpFor(std::chrono::milliseconds span);

extern const Ed25519Signer recordSigner;
Ed25519Verifier recordVerifier();

// A record file of count samples in the temporary folder.
std::filesystem::path recordFile(std::size_t count);

// A record window opened from the file as the open command does it, shown
// and painted once; null when the file did not open.
std::shared_ptr<RecordWindowController> openRecordFile(const std::string& path);
void closeRecordWindow(const std::shared_ptr<RecordWindowController>& controller);

std::size_t peakWorkingSet();

// The exit code of a fresh process of this tool with these arguments
// divided by 100, bytes per sample from a child; 0 when it failed.
double childFigure(const std::wstring& arguments);

void previewFigures();
void writeFigures();
// The child of writeFigures' peak figure; its exit code is childFigure's.
int writePeakChild(std::size_t count, bool csv);

}  // namespace RenderTimingRecords
