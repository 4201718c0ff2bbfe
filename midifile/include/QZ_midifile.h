/*
 * QZ_midifile: loads, edits, saves and plays Standard MIDI Files.
 *
 * Conventions shared by every export:
 *  - A function that works on a file takes the opaque MIDIFile* first and
 *    returns an unsigned error code, QZ_ERR_NONE (0) for success; a null file
 *    gives QZ_ERR_UNINITIALIZED and touches nothing (the exceptions are noted
 *    at the export).
 *  - Results of several values go to out arguments, written only on success.
 *  - Events are named by their id: the index in the file's time-ordered event
 *    list, from 0. An id stays valid only until the next change of the list.
 *    Where an export accepts the id -2 it means every event (of its kind).
 *  - Every text, byte copy and record array handed out through an out
 *    argument is a new block the caller owns and frees with QZ_Delete. Text
 *    passed in is copied.
 *  - Channels are 0 to 15, ticks are 32-bit signed, a resolution is ticks per
 *    quarter note. Paths are zero-terminated byte strings as the operating
 *    system takes them.
 *  - Exports never throw and never print.
 */
#ifndef QZ_MIDIFILE_H
#define QZ_MIDIFILE_H

#include <stdint.h>

#ifdef __cplusplus
#include <cstddef>
#else
#include <stdbool.h>
#endif

#if defined(QZ_BUILDING_LIBRARY)
#define QZ_API __attribute__((visibility("default")))
#else
#define QZ_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct MIDIFile MIDIFile;

/* Error codes; QZ_ErrText gives each one's name as text. */
enum {
    QZ_ERR_NONE = 0,
    QZ_ERR_BUSY = 1,
    QZ_ERR_UNINITIALIZED = 2,
    QZ_ERR_MIDI_DEVICE = 3,
    QZ_ERR_ALLOCATED_DEVICE = 4,
    QZ_ERR_PLAY = 5,
    QZ_ERR_OUTPUT_FORMAT = 6,
    QZ_ERR_LOAD = 7,
    QZ_ERR_FILE_NOTFOUND = 8,
    QZ_ERR_FILE_NOTOPEN = 9,
    QZ_ERR_FILE_FORMAT = 10,
    QZ_ERR_FILE_BAD = 11,
    QZ_ERR_MEMORY = 12,
    QZ_ERR_INVALID_PARAM = 13,
    QZ_ERR_INVALID_DENUM = 14,
    QZ_ERR_INVALID_PPQN = 15,
    QZ_ERR_NO_PPQN = 16,
    QZ_ERR_INVALID_SYSEX = 17,
    QZ_ERR_EVENTTYPE = 18,
    QZ_ERR_EVENTDATA = 19,
    QZ_ERR_SEQUENCENUMBER = 20,
    QZ_ERR_KEY = 21,
    QZ_ERR_BAD_ID = 22,
    QZ_ERR_DELETE = 23,
    QZ_ERR_BAD_CONTROLLER = 24,
    QZ_ERR_BAD_NEW_NOTE = 25,
    QZ_ERR_BAD_SMPTE_OFFSET = 26,
    QZ_ERR_BAD_SHIFT = 27,
    QZ_ERR_BAD_TRANSPOSE = 28,
    QZ_ERR_QUANTISIZE = 29,
    QZ_ERR_RANGE_EVENTLIST = 30,
    QZ_ERR_CWINSFILE_NOTFOUND = 31,
    QZ_ERR_CWINSFILE = 32,
    QZ_ERR_CWINS_DEF_INDEX = 33,
    QZ_ERR_CWINS_FILE_MISSED = 34,
    QZ_ERR_CWINS_LABEL_MISSED = 35,
    QZ_ERR_CWINS_NO_INSTRUMENT_DEFINITION_LIST = 36,
    QZ_ERR_CWINS_NO_NAME = 37,
    QZ_ERR_CWINS_NO_INSTRUMENT = 38
};

/*
 * Event type codes. The low byte is the family (0x00 channel messages and
 * system exclusive, 0x01 metas, 0x02 raw events); controller kinds and Yamaha
 * meta kinds sit above bit 16, so (type & QZ_TYPE_MASK) gives 0x400 for any
 * controller and 0xFF01 for any Yamaha meta.
 */
enum {
    QZ_TYPE_MASK = 0xFFFF,

    QZ_NOTE = 0x200,
    QZ_AFTERTOUCH = 0x300,
    QZ_CONTROLLER_TYPE = 0x400,
    QZ_PROGRAM_CHANGE = 0x500,
    QZ_CHANNEL_PRESSURE = 0x600,
    QZ_PITCH_WHEEL = 0x700,
    QZ_SYSEX = 0x800,

    QZ_BANK_SELECT_MSB = 0x10400,
    QZ_MODULATION = 0x20400,
    QZ_BREATH = 0x30400,
    QZ_PORTAMENTO_TIME = 0x40400,
    QZ_MAIN_VOLUME = 0x50400,
    QZ_PANPOT = 0x60400,
    QZ_EXPRESSION = 0x70400,
    QZ_BANK_SELECT_LSB = 0x80400,
    QZ_SUSTAIN = 0x90400,
    QZ_PORTAMENTO = 0xA0400,
    QZ_SOSTENUTO = 0xB0400,
    QZ_SOFT_PEDAL = 0xC0400,
    QZ_HARMONIC_CONTENT = 0xD0400,
    QZ_RELEASE_TIME = 0xE0400,
    QZ_ATTACK_TIME = 0xF0400,
    QZ_BRIGHTNESS = 0x100400,
    QZ_DECAY_TIME = 0x110400,
    QZ_VIBRATO_RATE = 0x120400,
    QZ_VIBRATO_DEPTH = 0x130400,
    QZ_VIBRATO_DELAY = 0x140400,
    QZ_PORTAMENTO_CONTROL = 0x150400,
    QZ_REVERB_SEND_LEVEL = 0x160400,
    QZ_CHORUS_SEND_LEVEL = 0x170400,
    QZ_VARIATION_SEND_LEVEL = 0x180400,
    QZ_NRPN = 0x190400,
    QZ_RPN = 0x1A0400,
    QZ_ALL_SOUND_OFF = 0x1B0400,
    QZ_RESET_ALL_CONTROLLERS = 0x1C0400,
    QZ_ALL_NOTES_OFF = 0x1D0400,
    QZ_OMNI_OFF = 0x1E0400,
    QZ_OMNI_ON = 0x1F0400,
    QZ_MONO = 0x200400,
    QZ_POLY = 0x210400,

    QZ_SEQUENCE_NUMBER = 0x101,
    QZ_TEXT = 0x201,
    QZ_COPYRIGHT = 0x301,
    QZ_SONG_TRACK_NAME = 0x401,
    QZ_INSTRUMENT = 0x501,
    QZ_LYRIC = 0x601,
    QZ_MARKER = 0x701,
    QZ_CUE_POINT = 0x801,
    QZ_CHANNEL_PREFIX = 0x901,
    QZ_MIDI_PORT = 0xA01,
    QZ_END_OF_TRACK = 0xB01,
    QZ_TEMPO = 0xC01,
    QZ_SMPTE_OFFSET = 0xD01,
    QZ_TIME_SIGNATURE = 0xE01,
    QZ_KEY_SIGNATURE = 0xF01,
    QZ_OTHER_META = 0xFE01,

    QZ_SCORE_START_BAR = 0x1FF01,
    QZ_KEYBOARD_VOICE = 0x2FF01,
    QZ_XF_VERSION_ID = 0x41FF01,
    QZ_CHORD_NAME = 0x42FF01,
    QZ_REHEARSAL_MARK = 0x43FF01,
    QZ_PHRASE_MARK = 0x44FF01,
    QZ_MAX_PHRASE_MARK = 0x45FF01,
    QZ_FINGERING_NUMBER = 0x46FF01,
    QZ_GUIDE_TRACK_FLAG = 0x47FF01,
    QZ_GUITAR_INFORMATION_FLAG = 0x48FF01,
    QZ_CHORD_VOICING_FOR_GUITAR = 0x49FF01,
    QZ_LYRICS_BITMAP = 0x4AFF01,
    QZ_OTHER_YAMAHA_META = 0xFF01,

    QZ_RAW_EVENT = 0x2,

    /* Codes without a name text: QZ_ReadEvent reports them for note offs
       and for the parts of an RPN or NRPN; a system message without a class
       of its own (status 0xF1 to 0xFE) has QZ_NO_TYPE. */
    QZ_NOTE_OFF = 0x100,
    QZ_DATA_ENTRY_MSB = 0x220400,
    QZ_DATA_ENTRY_LSB = 0x230400,
    QZ_NRPN_LSB = 0x240400,
    QZ_RPN_LSB = 0x250400,
    QZ_DATA_INCREMENT = 0x260400,
    QZ_DATA_DECREMENT = 0x270400,
    QZ_NO_TYPE = 0xFEFEFE
};

/* A MIDI output device: id -1 is the default synthesiser (the "mapper"). */
typedef struct QZ_device {
    int32_t id;
    char name[32];
} QZ_device;

/* Records of the instrument definition queries; names are zero-terminated. */
typedef struct QZ_cwdef {
    char name[80];
} QZ_cwdef;
typedef struct QZ_cwbank {
    int32_t number;
    char name[64];
} QZ_cwbank;
typedef struct QZ_cwrpn {
    int32_t number;
    char name[64];
} QZ_cwrpn;
typedef struct QZ_cwnrpn {
    int32_t number;
    char name[64];
} QZ_cwnrpn;
typedef struct QZ_cwvoice {
    char name[64];
} QZ_cwvoice;
typedef struct QZ_cwnote {
    char name[64];
} QZ_cwnote;
typedef struct QZ_cwcontroller {
    char name[64];
} QZ_cwcontroller;

/*
 * Playback monitor: called on the playback thread at every beat, chord and
 * lyric, and with (-1, -1), "" and "" when playback ends. Each text is a new
 * block the receiver frees with QZ_Delete. The library keeps the pointer it
 * is given and never frees it. C++ callers derive from QZ_PLAY_MONITOR below.
 */
typedef struct QZ_PLAY_MONITOR_CALLBACKS {
    void* user;
    int32_t (*on_beat)(void* user, int32_t bar, int32_t beat);
    int32_t (*on_chord)(void* user, char* text);
    int32_t (*on_lyric)(void* user, char* text);
} QZ_PLAY_MONITOR_CALLBACKS;

/* ---- Lifecycle, files and names ---------------------------------------- */

/* "QZ MIDIFILE version 1.20"; a constant, not to be freed. */
QZ_API const char* QZ_GetVersion(void);
/* Frees a block handed out by the library; null is allowed. */
QZ_API void QZ_Delete(void* block);
/* A new, empty file object; null when it cannot be allocated. */
QZ_API MIDIFile* QZ_Init(void);
/* Destroys the file object (stopping its playback first); 0, also for null. */
QZ_API uint32_t QZ_Free(MIDIFile* file);
/* Reads a Standard MIDI File of format 0 or 1: 0, QZ_ERR_LOAD when the object
   already holds events, QZ_ERR_FILE_NOTFOUND, QZ_ERR_FILE_FORMAT (not a MIDI
   file, or values no file can hold) or QZ_ERR_FILE_BAD (truncated). */
QZ_API uint32_t QZ_Load(MIDIFile* file, const char* path);
/* Writes format 0 (one track) or 1 (seventeen tracks): 0, QZ_ERR_NO_PPQN,
   QZ_ERR_OUTPUT_FORMAT for any other format, QZ_ERR_FILE_NOTOPEN when the
   file cannot be written. The file is replaced only once written whole. */
QZ_API uint32_t QZ_Save(MIDIFile* file, const char* path, int32_t format);
/* Tie rule of the inserts: true puts a new event before the events of its
   time, false after them; 0. */
QZ_API uint32_t QZ_SetFirst(MIDIFile* file, bool first);
/* Name of an error code, or "No Err Text Found"; a constant. */
QZ_API const char* QZ_ErrText(int32_t code);
/* Name of a type code, or "No Type Found"; a constant. */
QZ_API const char* QZ_TypeName(uint32_t type);

/* ---- Insert family: one event (or one group) each ---------------------- */

QZ_API uint32_t QZ_InsertNote(MIDIFile* file, int32_t time, int32_t length, int32_t key, int32_t channel,
                              int32_t velocity);
QZ_API uint32_t QZ_InsertAftertouch(MIDIFile* file, int32_t time, int32_t channel, int32_t key, int32_t pressure);
/* number -1 takes the number from kind; a number 0..127 gives the kind. */
QZ_API uint32_t QZ_InsertController(MIDIFile* file, int32_t time, int32_t channel, uint32_t kind, int32_t value,
                                    int32_t number);
QZ_API uint32_t QZ_InsertRPNAbsolute(MIDIFile* file, int32_t time, int32_t channel, int32_t parameter,
                                     int32_t value);
QZ_API uint32_t QZ_InsertNRPNAbsolute(MIDIFile* file, int32_t time, int32_t channel, int32_t parameter,
                                      int32_t value);
QZ_API uint32_t QZ_InsertRPNRelative(MIDIFile* file, int32_t time, int32_t channel, int32_t parameter,
                                     int32_t change);
QZ_API uint32_t QZ_InsertNRPNRelative(MIDIFile* file, int32_t time, int32_t channel, int32_t parameter,
                                      int32_t change);
QZ_API uint32_t QZ_InsertProgramChange(MIDIFile* file, int32_t time, int32_t channel, int32_t program);
QZ_API uint32_t QZ_InsertChannelPressure(MIDIFile* file, int32_t time, int32_t channel, int32_t pressure);
QZ_API uint32_t QZ_InsertPitchWheel(MIDIFile* file, int32_t time, int32_t channel, int32_t value);
/* bytes run from 0xF0 up to the first byte with bit 7 set, which must be
   0xF7: the caller's buffer must hold that closing byte. */
QZ_API uint32_t QZ_InsertSysEx(MIDIFile* file, int32_t time, const unsigned char* bytes);
QZ_API uint32_t QZ_InsertSequenceNumber(MIDIFile* file, int32_t number);
QZ_API uint32_t QZ_InsertText(MIDIFile* file, int32_t time, const char* text);
QZ_API uint32_t QZ_InsertCopyright(MIDIFile* file, int32_t time, const char* text);
QZ_API uint32_t QZ_InsertSongTrackName(MIDIFile* file, const char* text, int32_t track);
QZ_API uint32_t QZ_InsertInstrument(MIDIFile* file, int32_t time, const char* text, int32_t track);
QZ_API uint32_t QZ_InsertLyric(MIDIFile* file, int32_t time, const char* text);
QZ_API uint32_t QZ_InsertMarker(MIDIFile* file, int32_t time, const char* text);
QZ_API uint32_t QZ_InsertCuePoint(MIDIFile* file, int32_t time, const char* text);
QZ_API uint32_t QZ_InsertMIDIPort(MIDIFile* file, int32_t time, int32_t track, int32_t port);
QZ_API uint32_t QZ_InsertTempo(MIDIFile* file, int32_t time, int32_t beatsPerMinute);
QZ_API uint32_t QZ_InsertSmpteOffset(MIDIFile* file, int32_t hours, int32_t minutes, int32_t seconds,
                                     int32_t frames, int32_t fractions);
QZ_API uint32_t QZ_InsertTimeSignature(MIDIFile* file, int32_t time, int32_t numerator, int32_t denominator,
                                       int32_t clocksPerClick, int32_t thirtySecondsPerQuarter);
QZ_API uint32_t QZ_InsertKeySignature(MIDIFile* file, int32_t time, const char* key);
QZ_API uint32_t QZ_InsertChord(MIDIFile* file, int32_t time, unsigned char root, unsigned char type,
                               unsigned char bassRoot, unsigned char bassType);
/* The Yamaha meta inserts take the whole meta as it stands in a track, from
   0xFF on. */
QZ_API uint32_t QZ_InsertScoreStartBar(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length);
QZ_API uint32_t QZ_InsertKeyboardVoice(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length);
QZ_API uint32_t QZ_InsertXFVersionID(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length);
QZ_API uint32_t QZ_InsertRehearsalMark(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length);
QZ_API uint32_t QZ_InsertPhraseMark(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length);
QZ_API uint32_t QZ_InsertMaxPhraseMark(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length);
QZ_API uint32_t QZ_InsertFingeringNumber(MIDIFile* file, int32_t time, const unsigned char* bytes,
                                         int32_t length);
QZ_API uint32_t QZ_InsertGuideTrackFlag(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length);
QZ_API uint32_t QZ_InsertGuitarInformationFlag(MIDIFile* file, int32_t time, const unsigned char* bytes,
                                               int32_t length);
QZ_API uint32_t QZ_InsertChordVoicingForGuitar(MIDIFile* file, int32_t time, const unsigned char* bytes,
                                               int32_t length);
QZ_API uint32_t QZ_InsertLyricsBitmap(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length);
QZ_API uint32_t QZ_InsertOtherYamahaMeta(MIDIFile* file, int32_t time, const unsigned char* bytes,
                                         int32_t length);
QZ_API uint32_t QZ_InsertRawEvent(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length,
                                  int32_t channel);

/* ---- Change family: one event by id (or every event with -2) ------------ */

QZ_API uint32_t QZ_ChangePPQN(MIDIFile* file, int32_t resolution);
QZ_API uint32_t QZ_ChangeNote(MIDIFile* file, int32_t id, int32_t channel, int32_t value, bool absolute);
QZ_API uint32_t QZ_ChangeVelocity(MIDIFile* file, int32_t id, int32_t channel, int32_t key, int32_t value,
                                  bool percent);
QZ_API uint32_t QZ_ChangeNoteLength(MIDIFile* file, int32_t id, int32_t channel, int32_t key, int32_t value,
                                    bool percent);
QZ_API uint32_t QZ_ChangeAftertouch(MIDIFile* file, int32_t id, int32_t key, int32_t value, bool percent);
QZ_API uint32_t QZ_ChangeController(MIDIFile* file, int32_t id, uint32_t kind, int32_t value, bool percent);
QZ_API uint32_t QZ_ChangeRPNAbsolute(MIDIFile* file, int32_t id, int32_t value, bool percent);
QZ_API uint32_t QZ_ChangeRPNRelative(MIDIFile* file, int32_t id, int32_t value);
QZ_API uint32_t QZ_ChangeNRPNAbsolute(MIDIFile* file, int32_t id, int32_t value, bool percent);
QZ_API uint32_t QZ_ChangeNRPNRelative(MIDIFile* file, int32_t id, int32_t value);
QZ_API uint32_t QZ_ChangeProgram(MIDIFile* file, int32_t id, int32_t value);
QZ_API uint32_t QZ_ChangeChannelPressure(MIDIFile* file, int32_t id, int32_t value);
QZ_API uint32_t QZ_ChangePitchWheel(MIDIFile* file, int32_t id, int32_t value);
QZ_API uint32_t QZ_ChangeSysex(MIDIFile* file, int32_t id, const unsigned char* bytes);
QZ_API uint32_t QZ_ChangeSequenceNumber(MIDIFile* file, int32_t id, int32_t number);
QZ_API uint32_t QZ_ChangeText(MIDIFile* file, int32_t id, const char* text);
QZ_API uint32_t QZ_ChangeCopyright(MIDIFile* file, int32_t id, const char* text);
QZ_API uint32_t QZ_ChangeSongTrackName(MIDIFile* file, int32_t id, const char* text);
QZ_API uint32_t QZ_ChangeInstrument(MIDIFile* file, int32_t id, const char* text);
QZ_API uint32_t QZ_ChangeLyric(MIDIFile* file, int32_t id, const char* text);
QZ_API uint32_t QZ_ChangeMarker(MIDIFile* file, int32_t id, const char* text);
QZ_API uint32_t QZ_ChangeCuePoint(MIDIFile* file, int32_t id, const char* text);
/* track -1 keeps the event's track. */
QZ_API uint32_t QZ_ChangeMidiPort(MIDIFile* file, int32_t id, int32_t track, int32_t port);
QZ_API uint32_t QZ_ChangeTempo(MIDIFile* file, int32_t id, int32_t beatsPerMinute, bool percent);
QZ_API uint32_t QZ_ChangeSmpteOffset(MIDIFile* file, int32_t id, int32_t hours, int32_t minutes, int32_t seconds,
                                     int32_t frames, int32_t fractions);
QZ_API uint32_t QZ_ChangeTimeSignature(MIDIFile* file, int32_t id, int32_t numerator, int32_t denominator,
                                       int32_t clocksPerClick, int32_t thirtySecondsPerQuarter);
QZ_API uint32_t QZ_ChangeKeySignature(MIDIFile* file, int32_t id, const char* key);
QZ_API uint32_t QZ_ChangeChord(MIDIFile* file, int32_t id, unsigned char root, unsigned char type,
                               unsigned char bassRoot, unsigned char bassType);
QZ_API uint32_t QZ_ShiftEvent(MIDIFile* file, int32_t id, int32_t ticks);
QZ_API uint32_t QZ_DeleteEvent(MIDIFile* file, int32_t id);

/* ---- Read family and iterator ------------------------------------------ */

/* A copy of the event's stored bytes, whatever its type. */
QZ_API uint32_t QZ_ReadEventData(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                 int32_t* length);
QZ_API uint32_t QZ_ReadPPQN(MIDIFile* file, int32_t* resolution);
QZ_API uint32_t QZ_ReadNote(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel, int32_t* key,
                            int32_t* velocity, int32_t* length);
QZ_API uint32_t QZ_ReadAftertouch(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel, int32_t* key,
                                  int32_t* pressure);
QZ_API uint32_t QZ_ReadController(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel, int32_t* number,
                                  int32_t* value);
QZ_API uint32_t QZ_ReadRPN(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel, bool* absolute,
                           int32_t* parameter, int32_t* value);
QZ_API uint32_t QZ_ReadNRPN(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel, bool* absolute,
                            int32_t* parameter, int32_t* value);
QZ_API uint32_t QZ_ReadProgramChange(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel,
                                     int32_t* program);
QZ_API uint32_t QZ_ReadChannelPressure(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel,
                                       int32_t* pressure);
QZ_API uint32_t QZ_ReadPitchWheel(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel, int32_t* value);
/* 0xF0, the message bytes and the closing 0xF7. */
QZ_API uint32_t QZ_ReadSysex(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes, int32_t* length);
QZ_API uint32_t QZ_ReadSequenceNumber(MIDIFile* file, int32_t id, int32_t* time, int32_t* number);
QZ_API uint32_t QZ_ReadText(MIDIFile* file, int32_t id, int32_t* time, char** text);
QZ_API uint32_t QZ_ReadCopyright(MIDIFile* file, int32_t id, int32_t* time, char** text);
QZ_API uint32_t QZ_ReadSongTrackName(MIDIFile* file, int32_t id, int32_t* time, char** text);
QZ_API uint32_t QZ_ReadInstrument(MIDIFile* file, int32_t id, int32_t* time, char** text);
QZ_API uint32_t QZ_ReadLyric(MIDIFile* file, int32_t id, int32_t* time, char** text);
QZ_API uint32_t QZ_ReadMarker(MIDIFile* file, int32_t id, int32_t* time, char** text);
QZ_API uint32_t QZ_ReadCuePoint(MIDIFile* file, int32_t id, int32_t* time, char** text);
QZ_API uint32_t QZ_ReadMidiPort(MIDIFile* file, int32_t id, int32_t* time, int32_t* track, int32_t* port);
QZ_API uint32_t QZ_ReadTempo(MIDIFile* file, int32_t id, int32_t* time, int32_t* beatsPerMinute,
                             int32_t* ticksPerSecond);
QZ_API uint32_t QZ_ReadSmpteOffset(MIDIFile* file, int32_t id, int32_t* hours, int32_t* minutes,
                                   int32_t* seconds, int32_t* frames, int32_t* fractions);
QZ_API uint32_t QZ_ReadTimeSignature(MIDIFile* file, int32_t id, int32_t* time, int32_t* numerator,
                                     int32_t* denominator, int32_t* clocksPerClick,
                                     int32_t* thirtySecondsPerQuarter);
QZ_API uint32_t QZ_ReadKeySignature(MIDIFile* file, int32_t id, int32_t* time, char** key);
QZ_API uint32_t QZ_ReadChord(MIDIFile* file, int32_t id, int32_t* time, unsigned char* root, unsigned char* type,
                             unsigned char* bassRoot, unsigned char* bassType, char** text);
/* The Yamaha meta reads give a copy of the whole stored meta, from 0xFF. */
QZ_API uint32_t QZ_ReadScoreStartBar(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                     int32_t* length);
QZ_API uint32_t QZ_ReadKeyboardVoice(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                     int32_t* length);
QZ_API uint32_t QZ_ReadXFVersionID(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                   int32_t* length);
QZ_API uint32_t QZ_ReadRehearsalMark(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                     int32_t* length);
QZ_API uint32_t QZ_ReadPhraseMark(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                  int32_t* length);
QZ_API uint32_t QZ_ReadMaxPhraseMark(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                     int32_t* length);
QZ_API uint32_t QZ_ReadFingeringNumber(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                       int32_t* length);
QZ_API uint32_t QZ_ReadGuideTrackFlag(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                      int32_t* length);
QZ_API uint32_t QZ_ReadGuitarInformationFlag(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                             int32_t* length);
QZ_API uint32_t QZ_ReadChordVoicingForGuitar(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                             int32_t* length);
QZ_API uint32_t QZ_ReadLyricsBitmap(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                    int32_t* length);
QZ_API uint32_t QZ_ReadOtherYamahaMeta(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                       int32_t* length);
/* The iterator: QZ_Rewind, then QZ_ReadEvent until it returns
   QZ_ERR_RANGE_EVENTLIST. */
QZ_API uint32_t QZ_Rewind(MIDIFile* file);
QZ_API uint32_t QZ_ReadEvent(MIDIFile* file, int32_t* id, int32_t* channel, int32_t* time, uint32_t* type);

/* ---- Time: bars, beats and ticks, counted from 0 ----------------------- */

/* Follows the time signatures of the event list. With a null file the three
   outs are set to 0 before QZ_ERR_UNINITIALIZED is returned. */
QZ_API uint32_t QZ_GetTaktBeatTick(MIDIFile* file, int32_t time, int32_t* bar, int32_t* beat, int32_t* tick);
/* The same under one given signature that starts at startTick in startBar;
   C++ callers may also spell it QZ_GetTaktBeatTick. */
QZ_API uint32_t QZ_GetTaktBeatTickAt(MIDIFile* file, int32_t time, int32_t startTick, int32_t startBar,
                                     int32_t numerator, int32_t denominator, int32_t* bar, int32_t* beat,
                                     int32_t* tick);
QZ_API uint32_t QZ_GetTimeFromTaktBeatTick(MIDIFile* file, int32_t bar, int32_t beat, int32_t tick,
                                           int32_t* time);
QZ_API uint32_t QZ_GetLastTime(MIDIFile* file, int32_t* time);

/* ---- Selection, clipboard and bulk edits ------------------------------- */

QZ_API uint32_t QZ_Select(MIDIFile* file, int32_t id);
/* to -1 means to the end; channel -1 selects the events without channel. */
QZ_API uint32_t QZ_SelectChanTime(MIDIFile* file, int32_t channel, int32_t from, int32_t to);
QZ_API uint32_t QZ_Deselect(MIDIFile* file, int32_t id);
QZ_API uint32_t QZ_DeselectChan(MIDIFile* file, int32_t channel);
QZ_API uint32_t QZ_Copy(MIDIFile* file);
QZ_API uint32_t QZ_Paste(MIDIFile* file, int32_t time, bool replace, int32_t channel);
QZ_API uint32_t QZ_ChangeChannel(MIDIFile* file, int32_t channel);
QZ_API void QZ_ChangeChannelInBuffer(int32_t channel);
QZ_API uint32_t QZ_ChangeVelocitySelected(MIDIFile* file, int32_t value, bool percent);
QZ_API uint32_t QZ_ChangeControllerSelected(MIDIFile* file, uint32_t kind, int32_t value, bool percent);
QZ_API uint32_t QZ_TransposeSelected(MIDIFile* file, int32_t semitones);
/* grid: 1, 2, 4, 8, 16, 32, 64 (note values), 43, 23, 83 (triplets). */
QZ_API uint32_t QZ_QuantisizeSelected(MIDIFile* file, int32_t grid, bool start, bool length);
QZ_API uint32_t QZ_SettleOverlappingNotes(MIDIFile* file, bool merge);
QZ_API uint32_t QZ_ShiftNotesSelected(MIDIFile* file, int32_t ticks);
QZ_API uint32_t QZ_ShiftSelected(MIDIFile* file, int32_t ticks);
QZ_API uint32_t QZ_DeleteShortNotesSelected(MIDIFile* file, int32_t ticks);

/* ---- Chord text ----------------------------------------------------------- */

/* Names a Yamaha chord (root, type, bass root, bass type; 0x7F = no bass):
   (0x31, 8, 0x7F, 0x7F) gives "Cm". Always 0. */
QZ_API uint32_t QZ_ConvertChordToText(unsigned char root, unsigned char type, unsigned char bassRoot,
                                      unsigned char bassType, char** text);

/* ---- MIDI output devices and playback ---------------------------------- */

QZ_API uint32_t QZ_GetMIDIDevices(QZ_device** devices, int32_t* count);
QZ_API uint32_t QZ_SelectMIDIDevice(int32_t device);
/* mode 2 plays the selected events (chase: first send the controller state
   up to the selection); any other mode the whole file. Returns at once with
   the playback running, or QZ_ERR_BUSY while any playback of the process
   runs, QZ_ERR_NO_PPQN for a file without ticks per quarter note, or the
   output device's failure to open (QZ_ERR_MIDI_DEVICE, ..._ALLOCATED_DEVICE,
   QZ_ERR_MEMORY, QZ_ERR_PLAY). */
QZ_API uint32_t QZ_Play(MIDIFile* file, int32_t mode, bool chase);
/* state 0 run, 1 stop, 2 wait (pause). A stop returns once the playback
   thread has silenced every channel and ended, so a monitor must not wait
   for the thread that stops. */
QZ_API uint32_t QZ_SetPlayStopWait(MIDIFile* file, int32_t state);
QZ_API bool QZ_IsPlaying(MIDIFile* file);
/* Milliseconds: what 1 the whole file, 2 the selection; -1 for a null file. */
QZ_API int32_t QZ_Duration(MIDIFile* file, int32_t what);
/* Milliseconds played; -1 for a null file or no player. */
QZ_API int32_t QZ_PlayTime(MIDIFile* file);
/* Tick of the last message sent; -1 for a null file or no player. */
QZ_API int32_t QZ_PlayEventTime(MIDIFile* file);
/* percent 10..400; (uint32_t)-1 for a null file. */
QZ_API uint32_t QZ_PlayTempo(MIDIFile* file, int32_t percent);
/* semitones -12..12 on the channels flagged in channels[16]; (uint32_t)-1
   for a null file. */
QZ_API uint32_t QZ_PlayTranspose(MIDIFile* file, int32_t semitones, const bool* channels);
/* Registers the monitor the next QZ_Play uses (null removes it); 0, or
   (uint32_t)-1 for a null file. */
QZ_API uint32_t QZ_InitPlayMonitor(MIDIFile* file, const QZ_PLAY_MONITOR_CALLBACKS* monitor);

/* ---- Instrument definition files (.ins) -------------------------------- */

QZ_API uint32_t QZ_CWInsLoad(MIDIFile* file, const char* path);
QZ_API uint32_t QZ_CWInsGetDefs(MIDIFile* file, QZ_cwdef** definitions, int32_t* count);
QZ_API uint32_t QZ_CWInsSetDef(MIDIFile* file, int32_t index);
/* bank -128: General MIDI voices; bank -256: General MIDI percussion. */
QZ_API uint32_t QZ_CWInsGetBankVoiceNoteName(MIDIFile* file, int32_t bank, int32_t program, int32_t key,
                                             char** bankName, char** voiceName, char** keyName);
QZ_API uint32_t QZ_CWInsGetNoteNames(MIDIFile* file, int32_t bank, int32_t program, char** bankName,
                                     char** voiceName, QZ_cwnote** notes);
QZ_API uint32_t QZ_CWInsGetBanks(MIDIFile* file, QZ_cwbank** banks, int32_t* count);
QZ_API uint32_t QZ_CWInsGetBankVoices(MIDIFile* file, int32_t bank, char** bankName, QZ_cwvoice** voices);
QZ_API uint32_t QZ_CWInsGetControllerName(MIDIFile* file, int32_t controller, char** name);
QZ_API uint32_t QZ_CWInsGetControllerNames(MIDIFile* file, QZ_cwcontroller** names);
QZ_API uint32_t QZ_CWInsGetRPNName(MIDIFile* file, int32_t number, char** name);
QZ_API uint32_t QZ_CWInsGetRPNNames(MIDIFile* file, QZ_cwrpn** names, int32_t* count);
QZ_API uint32_t QZ_CWInsGetNRPNName(MIDIFile* file, int32_t number, char** name);
QZ_API uint32_t QZ_CWInsGetNRPNNames(MIDIFile* file, QZ_cwnrpn** names, int32_t* count);

#ifdef __cplusplus
} /* extern "C" */

/* The nine-argument spelling of the bar arithmetic. */
inline uint32_t QZ_GetTaktBeatTick(MIDIFile* file, int32_t time, int32_t startTick, int32_t startBar,
                                   int32_t numerator, int32_t denominator, int32_t* bar, int32_t* beat,
                                   int32_t* tick) {
    return QZ_GetTaktBeatTickAt(file, time, startTick, startBar, numerator, denominator, bar, beat, tick);
}

/* Playback monitor for C++ callers: derive, override what you need and
   register the object with QZ_InitPlayMonitor. The object must outlive the
   playback it watches. Results of the three operations are ignored. */
class QZ_PLAY_MONITOR {
public:
    QZ_PLAY_MONITOR() {
        callbacks_.user = this;
        callbacks_.on_beat = &QZ_PLAY_MONITOR::BeatThunk;
        callbacks_.on_chord = &QZ_PLAY_MONITOR::ChordThunk;
        callbacks_.on_lyric = &QZ_PLAY_MONITOR::LyricThunk;
    }
    virtual ~QZ_PLAY_MONITOR() = default;
    QZ_PLAY_MONITOR(const QZ_PLAY_MONITOR&) = delete;
    QZ_PLAY_MONITOR& operator=(const QZ_PLAY_MONITOR&) = delete;

    /* Each text is the receiver's to free with QZ_Delete. */
    virtual int32_t on_beat(int32_t /*bar*/, int32_t /*beat*/) { return 0; }
    virtual int32_t on_chord(char* text) {
        QZ_Delete(text);
        return 0;
    }
    virtual int32_t on_lyric(char* text) {
        QZ_Delete(text);
        return 0;
    }

    const QZ_PLAY_MONITOR_CALLBACKS* callbacks() const { return &callbacks_; }

private:
    static int32_t BeatThunk(void* user, int32_t bar, int32_t beat) {
        return static_cast<QZ_PLAY_MONITOR*>(user)->on_beat(bar, beat);
    }
    static int32_t ChordThunk(void* user, char* text) { return static_cast<QZ_PLAY_MONITOR*>(user)->on_chord(text); }
    static int32_t LyricThunk(void* user, char* text) { return static_cast<QZ_PLAY_MONITOR*>(user)->on_lyric(text); }

    QZ_PLAY_MONITOR_CALLBACKS callbacks_;
};

inline uint32_t QZ_InitPlayMonitor(MIDIFile* file, QZ_PLAY_MONITOR* monitor) {
    return QZ_InitPlayMonitor(file, monitor ? monitor->callbacks() : static_cast<const QZ_PLAY_MONITOR_CALLBACKS*>(0));
}
inline uint32_t QZ_InitPlayMonitor(MIDIFile* file, std::nullptr_t) {
    return QZ_InitPlayMonitor(file, static_cast<const QZ_PLAY_MONITOR_CALLBACKS*>(0));
}
#endif /* __cplusplus */

#endif /* QZ_MIDIFILE_H */
