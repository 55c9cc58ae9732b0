#pragma once
// The document writers' setup dialogs as the engines ask for them: the window registers a
// provider that shows the dialog of the engine's writer (PDF, spreadsheets, raster images, or
// the common pages for the others) modally and returns its result.
#include "engine/gtSetupDialog.h"

#include <memory>

class QWidget;

namespace lumatype::app {

class TEngineSetupDlg;

// The setup dialog of the engine's writer.
std::unique_ptr<TEngineSetupDlg> MakeEngineSetupDialog(TgtCustomDocumentEngine& engine, QWidget* parent);

// Shows it modally over `parent`: OK applies the fields to the engine.
TgtModalResult ShowEngineSetupDialog(TgtCustomDocumentEngine& engine, QWidget* parent);

}  // namespace lumatype::app
