#pragma once
// The message catalogue: every message, dialog title and file filter the
// program shows, in German, English and French. The texts are data in
// messages.cpp; this header only names them.
#include <string_view>

#include "texts/language.h"

namespace gnx {

enum class MsgId : int {
    MsgLinkTimeout,
    MsgLinkCrc,
    MsgLinkFailed,
    MsgNotCompatible,
    MsgFirmwareUnsupported,
    MsgConfigRead,
    MsgConfigWritten,
    MsgRangeLead,
    MsgRangeAnd,
    MsgRangeEnd,
    MsgFileDamaged,
    MsgSaveFailed,
    MsgOnlineFailed,
    MsgOverwriteConfirm,
    MsgLoggerActive,
    MsgSensorTypeMismatch,
    MsgRequestSent,
    MsgDeviceSwVersion,
    ConfigFileDesc,
    SaveConfigTitle,
    LoadConfigTitle,
    LogFileDesc,
    MsgPortConnected,
    MsgPortNotConnected,
    MsgSensorError,
    MsgServicePassword,
    MsgInvalidEntry,
    MsgSensorAdjust,
    MsgNoExecutable,
    MsgFileNotExists,
    ConfigFileFilter,
    // The online windows' total reset: its question and the button's hint;
    // the logger box's hint while no log file is chosen.
    MsgTotalResetConfirm,
    TotalResetHint,
    LoggerNeedsFileHint,
    // The external program: a file that is not marked executable, a start
    // that failed (each followed by the file and the reason).
    MsgNotExecutable,
    MsgProgramStartFailed,
    // Closing the main window with edits neither written to the unit nor
    // saved: the question and its three answers.
    MsgUnsavedEdits,
    AnswerSave,
    AnswerDiscard,
    AnswerCancel,
    // A write cut off once it had begun: the lead, one line a group (its name
    // and how far it got), and the way to complete it.
    MsgWriteCutOff,
    WriteGroupParameters,
    WriteGroupMeasurement,
    WriteGroupIo,
    WriteGroupWritten,
    WriteGroupPartly,
    WriteGroupNotWritten,
    MsgWriteAgain,
    // Finding a unit: the dialog, its table, the parities and the states of a search.
    FindUnitTitle,
    FindAddresses,
    FindAddressTo,
    FindStart,
    FindStop,
    FindUse,
    FindClose,
    FindColumnPort,
    FindColumnAddress,
    FindColumnBaud,
    FindColumnParity,
    FindColumnUnit,
    FindColumnFirmware,
    FindColumnSensor,
    ParityEven,
    ParityOdd,
    ParityNone,
    FindNotCompatible,
    MsgFindRunning,
    MsgFindDone,
    MsgFindStopped,
    MsgFindSkipped,
    MsgFindReadOnly,
    // Why a port on a serial device server (tcp://HOST:PORT) could not be
    // opened: no such address, unknown host, refused, unreachable, no answer.
    MsgPortBadAddress,
    MsgPortHostNotFound,
    MsgPortRefused,
    MsgPortUnreachable,
    MsgPortConnectTimeout,
    // The communication log: its window, and the meaning of a frame (%1.. are
    // filled in: registers, counts, times, CRC words).
    TrafficTitle,
    TrafficPause,
    TrafficResume,
    TrafficClear,
    TrafficSave,
    TrafficFileDesc,
    TrafficFrames,
    TrafficPaused,
    TrafficColumnTime,
    TrafficColumnDirection,
    TrafficColumnBytes,
    TrafficColumnMeaning,
    TrafficRead,
    TrafficWrite,
    TrafficConfirmed,
    TrafficException,
    TrafficIllegalFunction,
    TrafficIllegalAddress,
    TrafficIllegalValue,
    TrafficDeviceFailure,
    TrafficDeviceBusy,
    TrafficCrcError,
    TrafficTimeout,
    TrafficNoReply,
    TrafficNotSent,
    TrafficUnexpected,
    // Texts of the tools that have no window of their own.
    MsgPortEmptyName,
    MsgPortNotFound,
    MsgPortPermission,
    MsgPortBusy,
    MsgPortNotSerial,
    MsgPortConfigure,
    MsgPortOther,
    MsgUserDeclined,
    // Status texts of a transfer, followed by the register range.
    MsgTransferRead,
    MsgTransferWrite,
    // Calibration procedures: what the unit may still be doing after a lost link.
    MsgCaptureStopFailed,
    MsgOutputModeStillOn,
    // The settings file found at start but not readable whole (status bar).
    MsgSettingsKept,
    MsgSettingsKeptOlderReplaced,
    MsgSettingsNotKept,
    // The window program started without a display.
    MsgNoDisplay,
    // Before values with unwritten changes are replaced from the unit or a file.
    MsgReplaceEdits,
    AnswerDiscardGoOn,
    AnswerGoBack,
    // A write: a group sent whose last request the unit did not confirm; a
    // write stopped on request between two requests (the groups follow as
    // after MsgWriteCutOff); values of an image that do not fit their 16-bit
    // registers, found on loading a file and before a write (one line a
    // register follows).
    WriteGroupPossibly,
    MsgWriteStopped,
    MsgFileValuesDoNotFit,
    MsgWriteValuesDoNotFit,
    // The status bar while the unit may still run what it did not confirm
    // ending (%1: the analog output 1..3), and the notice once it has.
    MsgOutputModeLeftOnWarning,
    MsgOutputModeLeftOff,
    MsgCaptureLeftRunningWarning,
    MsgCaptureLeftStopped,
    // A transfer the unit answered with an exception reply: its code and the
    // code's name (%1, %2), or the code alone.
    MsgLinkException,
    MsgLinkExceptionCode,
    // The list of configurations last saved or loaded (%1: the names taken
    // off the list because their files are gone).
    RecentFilesTitle,
    RecentFilesNone,
    MsgRecentFilesGone,
    // What a calibration dialog calibrates, in its title and first line
    // (%1, %2: sensor or output and point or target).
    CalibSubjectSensorPoint,
    CalibSubjectAllSensorsPoint,
    CalibSubjectDensityPoint,
    CalibSubjectVelocityPoint,
    CalibSubjectMultiPoint,
    CalibSubjectOutput,
    AccessCodeTitle,
    // The list of changes against the configuration last read, loaded, saved
    // or written, and the comparison of the form with the unit.
    ChangesTitle,
    ChangesColumnPage,
    ChangesColumnField,
    ChangesColumnKept,
    ChangesColumnNew,
    ChangesNone,
    ChangesRegister,      // %1: the register address
    ChangesOn,
    ChangesOff,
    CompareUnitTitle,
    CompareUnitColumnUnit,
    CompareUnitColumnForm,
    CompareUnitSame,
    MsgWriteChangesCount,  // %1: values the write changes in the unit's configuration as last kept
    // A Modbus TCP gateway's own exceptions (10, 11): their names, and the
    // message of a transfer that ended with one (%1 code, %2 name).
    TrafficGatewayPath,
    TrafficGatewayTarget,
    MsgLinkGatewayException,
    // A Modbus TCP frame in the communication log: transaction, unit id.
    TrafficMbap,
    count
};

// Text of one entry in one language (UTF-8).
std::string_view message_text(MsgId id, Language language);

// The catalogue of the active language.
class Catalogue {
public:
    explicit Catalogue(Language language = Language::german) : language_(language) {}
    Language language() const { return language_; }
    void set_language(Language language) { language_ = language; }
    std::string_view operator()(MsgId id) const { return message_text(id, language_); }

private:
    Language language_;
};

}  // namespace gnx
