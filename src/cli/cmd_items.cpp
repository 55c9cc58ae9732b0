// lumatype-cli items: runs the metafile interpreter over an enhanced metafile and prints one
// JSON object per page item, in the order a writer receives them.
#include "cli/CliArgs.h"
#include "engine/gtCstDocEng.h"
#include "engine/gtItemJson.h"
#include "engine/gtMetafileProcessor.h"
#include "platform/Error.h"
#include "platform/TextFile.h"
#include "platform/emf/EmfReader.h"

#include <iostream>

namespace lumatype::cli {

namespace {

// An engine that only collects the interpreted items.
class ItemsEngine : public TgtCustomDocumentEngine {
public:
    explicit ItemsEngine(bool textSeparate)
    {
        SetMeasurementUnit(muPixels);
        SetKeepTextSeparate(textSeparate);
    }
};

}  // namespace

int RunItems(CliArgs& args)
{
    const bool separate = args.flag("--text-separate");
    auto files = args.positionals(1, 1, "arguments: FILE.emf [--text-separate]");
    auto bytes = ReadFileBytes(files[0]);
    if (!bytes)
        throw Error("Cannot read " + files[0]);
    const emf::EmfReader reader(emf::Bytes(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!reader.isEmf())
        throw Error(files[0] + ": " + reader.error());
    ItemsEngine engine(separate);
    TgtMetafileProcessor(engine).Process(reader.bytes(), 0, 0);
    for (const auto& item : engine.CurrentItems())
        std::cout << ItemToJson(*item) << "\n";
    if (separate) {
        engine.SortTextItems(engine.CurrentTextItems());
        for (const auto& item : engine.CurrentTextItems())
            std::cout << ItemToJson(*item) << "\n";
    }
    return 0;
}

}  // namespace lumatype::cli
