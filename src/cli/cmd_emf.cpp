// lumatype-cli emf: lists the records of an enhanced metafile, or renders it to a PNG image.
#include "cli/CliArgs.h"
#include "platform/Error.h"
#include "platform/TextFile.h"
#include "platform/emf/EmfDump.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/EmfRender.h"

#include <cairo.h>

#include <iostream>
#include <memory>

namespace lumatype::cli {

int RunItems(CliArgs& args);  // cmd_items.cpp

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

// The bitmap (32-bit, opaque) as PNG bytes, through cairo's PNG writer.
std::string encodePng(Bitmap& bitmap)
{
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, bitmap.width());
    if (bitmap.bitsPerPixel() != 32 || stride != int(bitmap.stride()))
        throw Error("unexpected pixel layout of the rendered page");
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(
            bitmap.data().data(), CAIRO_FORMAT_RGB24, bitmap.width(), bitmap.height(), stride),
        cairo_surface_destroy);
    std::string png;
    auto append = [](void* out, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface.get(), append, &png) != CAIRO_STATUS_SUCCESS)
        throw Error("cannot encode the rendered page as PNG");
    return png;
}

// The picture at its frame size times the scale, as a PNG file.
int render(CliArgs& args)
{
    double scale = args.numberOption("--scale").value_or(1.0);
    auto files = args.positionals(2, 2, "arguments: render FILE OUT.png [--scale S]");
    if (!(scale > 0) || scale > 64)
        throw UsageError("--scale must be above 0 and at most 64");
    auto reader = emf::EmfReader::fromFile(files[0]);
    if (!reader.isEmf())
        throw Error(files[0] + ": " + reader.error());
    Bitmap page = emf::renderMetafile(reader, scale);
    WriteFileAtomically(files[1], encodePng(page));
    return 0;
}

}  // namespace

int RunEmf(CliArgs& args)
{
    auto verb = args.next();
    if (verb == "dump")
        return dump(args);
    if (verb == "render")
        return render(args);
    if (verb == "items")
        return RunItems(args);
    throw UsageError("use: emf dump FILE | emf render FILE OUT.png [--scale S] | emf items FILE [--text-separate]");
}

}  // namespace lumatype::cli
