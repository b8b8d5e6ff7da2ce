#include "app/Startup.h"

#include "base/FileUtil.h"
#include "base/Messages.h"
#include "equipment/Comp.h"
#include "persist/SampleRanges.h"
#include "simulation/UnitEquipment.h"
#include "util/AboutBox.h"
#include "util/AppContext.h"
#include "util/controls/MessageBoxSink.h"

#include <clocale>
#include <exception>

namespace pelkaron {

namespace {

/// Shared store "DataPath", key "Compressor": the folder of the compressor
/// files the user chose.
const char* const kDataPathSection = "DataPath";
const char* const kCompressorKey = "Compressor";

/// Silences nothing: asks nobody, keeps the user's data.
class KeepEverything : public IMergeConfirmer {
public:
    int ConfirmChange(const std::string&, const std::string&, const std::string&) override { return mcDecideLater; }
};

/// Points the compressor at folder and loads the default model (else the
/// first model of the first file). False when the folder has no compressor file.
bool UseCompressorFolder(TComp& comp, const std::string& folder, const std::string& userFolder)
{
    comp.SetDataPaths({folder, userFolder});
    if (comp.Files().empty())
        return false;
    if (!comp.LoadByName(kDefaultCompModel))
        comp.LoadByIndex(comp.Files().front(), 0);
    return true;
}

void MakeCompressorReady(TAppContext& context, const TStartupHooks& hooks, MessageSink& messages)
{
    // Messages of the equipment while it is made are held back: without any
    // compressor file, "Compressor (...) not found" would only hide the real news.
    RecordingMessages held;
    context.SetMessageSink(&held);
    TComp* comp = nullptr;
    try {
        comp = &context.Equipment().Comp();
    } catch (...) {
        context.SetMessageSink(hooks.messages);
        throw;
    }
    context.SetMessageSink(hooks.messages);
    if (!comp->Files().empty()) {
        for (const std::string& m : held.messages)
            messages.ShowMessage(m);
        return;
    }
    // The folder the user chose before, when it has files.
    TSettingsStore shared = context.Folders().SharedStore();
    const std::string chosen = shared.ReadString(kDataPathSection, kCompressorKey, "");
    if (!chosen.empty() && UseCompressorFolder(*comp, chosen, context.UserCompressorFolder()))
        return;
    messages.ShowMessage(NoCompressorFilesMessage(context.Folders().SharedData()));
    if (!hooks.chooseCompressorFolder)
        return;
    const std::string folder = hooks.chooseCompressorFolder();
    if (folder.empty())
        return;
    if (!UseCompressorFolder(*comp, folder, context.UserCompressorFolder())) {
        messages.ShowMessage("No compressor data files (*.cmp) were found in " + folder + ".");
        return;
    }
    try {
        shared.WriteString(kDataPathSection, kCompressorKey, folder);
    } catch (const EFileWriteError& e) {
        messages.ShowMessage(e.what());
    }
}

} // namespace

void FixNumberFormat() { std::setlocale(LC_NUMERIC, "C"); }

std::string NoCompressorFilesMessage(const std::string& folder)
{
    return "No compressor data files (*.cmp) were found in " + folder +
        " or its subfolders.\nPelkaron keeps running: choose the folder of your compressor files "
        "now, or later in the compressor window.";
}

TStartup RunStartup(const TFolderInputs& inputs, const TStartupHooks& hooks)
{
    TStartup start;
    FixNumberFormat();
    start.steps.push_back("numbers");

    TStandardFolders folders(inputs);
    start.steps.push_back("folders");

    TMessageBoxSink boxes;
    MessageSink& early = hooks.messages ? *hooks.messages : boxes;
    KeepEverything keep;
    RunInstallMerge(folders.ProgramIniFile(), hooks.confirmer ? *hooks.confirmer : keep, early);
    start.steps.push_back("install merge");

    // A new user finds the sample ranges in their folder, where "Open Range"
    // begins (never in the program's folder, where the user folder falls back
    // when the documents folder cannot be made).
    if (folders.UserData().starts_with(folders.MyDocuments())) {
        TSettingsStore store = folders.UserStore();
        CopySampleRanges(folders.SharedData() + "samples/", folders.UserData(), store, early);
    }
    start.steps.push_back("sample ranges");

    start.context = std::make_unique<TAppContext>(std::move(folders));
    start.context->SetMessageSink(hooks.messages);
    start.steps.push_back("context");

    // The equipment makes the refrigerant library, then the compressor, which
    // scans its folder.
    TAppContext& context = *start.context;
    MakeCompressorReady(context, hooks, context.Messages());
    start.steps.push_back("refrigerant library");
    start.steps.push_back("compressor");

    start.splash = TAboutBox::SplashWanted(context.UserStore());
    start.steps.push_back("splash flag");
    return start;
}

} // namespace pelkaron
