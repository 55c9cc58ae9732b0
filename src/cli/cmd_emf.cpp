// lumatype-cli emf: lists the records of an enhanced metafile, or renders it to a PNG image.
#include "cli/CliArgs.h"
#include "platform/Error.h"
#include "platform/emf/EmfDump.h"
#include "platform/emf/EmfReader.h"

#include <iostream>

namespace lumatype::cli {

namespace {

// One line per record; exit status 1 when a record is malformed.
int dump(CliArgs& args)
{
    auto files = args.positionals(1, 1, "arguments: dump FILE");
    auto reader = emf::EmfReader::fromFile(files[0]);
    if (!reader.isEmf())
        throw Error(files[0] + ": " + reader.error());
    std::cout << emf::dumpMetafile(reader);
    return reader.malformedCount() == 0 ? 0 : 1;
}

} // namespace

int RunEmf(CliArgs& args)
{
    auto verb = args.next();
    if (verb == "dump")
        return dump(args);
    throw UsageError("use: emf dump FILE | emf render FILE OUT.png [--scale S]");
}

} // namespace lumatype::cli
