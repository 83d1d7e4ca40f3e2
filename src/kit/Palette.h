#pragma once

#include <QColor>

// Every colour the windows and pictures use, each named once: a window that needs a colour
// takes it from here, so one shade is never spelt twice. Qt's own white, black and transparent
// are used as they are. Style sheets are built from these names with QColor::name().
namespace Look {

// Backgrounds of windows and panels.
inline const QColor kSteelBlue { 0x46, 0x82, 0xB4 }; // top of most windows' gradient
inline const QColor kDarkSteelBlue { 0x42, 0x7A, 0xA8 }; // top of the catalogue and editor windows
inline const QColor kLightSteelBlue { 0xB0, 0xC4, 0xDE }; // end of the summary windows' banner
inline const QColor kPaleSkyBlue { 0xBF, 0xD8, 0xEF }; // bottom of the help window's gradient
inline const QColor kSplashBrown { 0x35, 0x25, 0x25 }; // bottom of the presentation window
inline const QColor kExportGrey { 0xEE, 0xED, 0xED }; // the export window's plain background
inline const QColor kSlateBlue { 0x6A, 0x5A, 0xCD }; // the export window's hint strip
inline const QColor kBlanchedAlmond { 0xFF, 0xEB, 0xCD }; // behind the list of events
inline const QColor kTitleBandBlue { 0x7D, 0xA9, 0xCD }; // top of the password window's title band
inline const QColor kSearchFieldsBlue { 0x73, 0x9F, 0xC5 }; // top of the search fields' backdrop

// Outlines of framed backdrops.
inline const QColor kInfoOutline { 0x84, 0xAD, 0xD0 };
inline const QColor kWheat { 0xF5, 0xDE, 0xB3 }; // the help window's header
inline const QColor kSearchOutline { 0x79, 0xA6, 0xCB };
inline const QColor kUnpaidOutline { 0xAC, 0xC9, 0xE1 };

// Text fields and the highlight of the field being typed in.
inline const QColor kAliceBlue { 0xF0, 0xF8, 0xFF }; // a text field at rest
inline const QColor kSkyBlue { 0x87, 0xCE, 0xEB }; // a text field's border
inline const QColor kYellow { 0xFF, 0xFF, 0x00 }; // the field being typed in; the editor's name band
inline const QColor kPasswordFocusEdge { 0xFF, 0xFF, 0xB0 };
inline const QColor kSearchFocusEdge { 0xFF, 0xFF, 0xC0 };

// Link texts: dark blue at rest, orange while the mouse button is held on them.
inline const QColor kLinkDarkBlue { 0x00, 0x00, 0x8B };
inline const QColor kOrange { 0xFF, 0xA5, 0x00 }; // also the ticket's strips and outline
inline const QColor kDarkRed { 0x8B, 0x00, 0x00 }; // a text command that has the focus

// Words.
inline const QColor kTitleNavy { 0x1F, 0x4E, 0x79 }; // window headers
inline const QColor kProgramRed { 0xC8, 0x10, 0x2E }; // the program's name
inline const QColor kCrimson { 0xDC, 0x14, 0x3C }; // window titles, notices to wait, event name
inline const QColor kDarkCyan { 0x00, 0x8B, 0x8B }; // notices and totals of the summary windows
inline const QColor kCharcoal { 0x33, 0x33, 0x33 }; // the program's description
inline const QColor kNearBlack { 0x22, 0x22, 0x22 }; // the password windows' explanations
inline const QColor kInstructionsNavy { 0x1F, 0x3A, 0x5F }; // the summary windows' instructions
inline const QColor kCaptionBlue { 0x1E, 0x3A, 0x5F }; // the editor's field captions
inline const QColor kCaptionBrown { 0xA5, 0x2A, 0x2A }; // the ticket's field captions
inline const QColor kCornsilk { 0xFF, 0xF8, 0xDC }; // the catalogue windows' instructions
inline const QColor kPaleGold { 0xFF, 0xE9, 0xA8 }; // the program's name on the presentation
inline const QColor kCountGreen { 0x00, 0x80, 0x00 }; // how many events there are
inline const QColor kSheetGreen { 0x1F, 0x6B, 0x3A }; // the export window's header
inline const QColor kTranslucentWhite { 0xFF, 0xFF, 0xFF, 215 }; // under the password headers
inline const QColor kSoftShadow { 0x00, 0x00, 0x00, 60 }; // under the start window's title
inline const QColor kShadow { 0x00, 0x00, 0x00, 90 }; // under the presentation's title

// Bars that carry words (left colour, right colour).
inline const QColor kBarBlue { 0x1F, 0x5F, 0xA6 };
inline const QColor kBarLightBlue { 0x3C, 0x8D, 0xD8 };
inline const QColor kBarYellow { 0xFF, 0xD5, 0x00 };
inline const QColor kBarRed { 0xD3, 0x1B, 0x1B };
inline const QColor kCommandOrange { 0xFF, 0x7A, 0x3D }; // the catalogue windows' commands
inline const QColor kCommandRed { 0xD2, 0x2B, 0x1E };
inline const QColor kEditorBarBlue { 0x1E, 0x5A, 0x9C }; // the editor's section bars
inline const QColor kEditorBarLightBlue { 0x5B, 0x9B, 0xD5 };
inline const QColor kWhatsAppTeal { 0x12, 0x8C, 0x7E };
inline const QColor kWhatsAppGreen { 0x25, 0xD3, 0x66 };

// The ticket editor.
inline const QColor kMediumBlue { 0x25, 0x52, 0xA3 }; // name and hint bands
inline const QColor kBlueGrey { 0xC8, 0xD6, 0xE3 }; // behind the commands; the placeholder's sun
inline const QColor kTicketPaper { 0xF9, 0xF9, 0xCB };
inline const QColor kTicketBorder { 0xF0, 0xF0, 0x0D };
inline const QColor kEventBand { 0xFE, 0xD2, 0x83 };
inline const QColor kPlaceholderFrame { 0x9A, 0xA8, 0xB5 }; // the picture that waits for a logo
inline const QColor kPlaceholderHills { 0x8F, 0xAE, 0xC8 };

// Pages: the preview's surroundings and the cut marks between printed tickets.
inline const QColor kGrey { 0x80, 0x80, 0x80 }; // around the preview's pages; cut marks
inline const QColor kPageShadow { 0x40, 0x40, 0x40 };

} // namespace Look
