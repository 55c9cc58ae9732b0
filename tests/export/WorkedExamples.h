/*
 * Pins the exact bytes of both export formats for one short highlighted line, so an export test
 * can compare whole documents. The RTF names fonts and colours by table index: \f1 is Tahoma, \f2
 * Courier New, \cf0 black and \cf1 blue. Sizes count half-points, so \fs16 is 8 pt and \fs20 is 10
 * pt.
 */
#pragma once
// The documents the export writes for the one line "int x;" highlighted with
// fixtures/export/int-keyword.sch (editor font Tahoma 8 pt, black on the window colour).
#include <string>

namespace lumatype::test {

// Only the keyword run carries \b and \cf1. The following run goes back to \cf0 and keeps the
// space before x inside it.
inline const std::string kIntXRtf = "{\\rtf1\\ansi {\\fonttbl\r\n"
                                    "{\\f0\\fcharset1 \\fnil Times New Roman;}\r\n"
                                    "{\\f1\\fcharset1 Tahoma;}\r\n"
                                    "{\\f2\\fcharset1 Courier New;}\r\n"
                                    "}\r\n"
                                    "{\\colortbl\r\n"
                                    "\\red0\\green0\\blue0;\r\n"
                                    "\\red0\\green0\\blue255;\r\n"
                                    "}\r\n"
                                    "\r\n"
                                    "{\\plain \r\n"
                                    "{\\f1 {\\fs16 \r\n"
                                    "{\\cf0 {\\f2 {\\fs20 \r\n"
                                    "{\\b \r\n"
                                    "{\\cf1 int}}}}{\\f2 {\\fs20 \r\n"
                                    "{\\cf0  x;}}}}}}}}";

inline std::string IntXHtml(const std::string& title)
{
    // The title goes in as given, without escaping, and the leading space of " x;" becomes &nbsp;.
    return "<Html><Head></Head><Title>" + title
        + "</Title><Body><font face=\"Times New Roman\">\r\n"
          "<Body BGCOLOR=\"#FFFFFF\">\r\n"
          "<font face=\"Tahoma\"><font SIZE=\"1\"><font color=\"#000000\">"
          "<font face=\"Courier New\"><font SIZE=\"2\"><B><font color=\"#0000FF\">int</font></B></font></font>"
          "<font face=\"Courier New\"><font SIZE=\"2\"><font color=\"#000000\">&nbsp;x;</font></font></font>"
          "</font></font></font></Body></font></Body></Html>";
}

}  // namespace lumatype::test
