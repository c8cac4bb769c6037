#pragma once
// The identifiers of the built-in message table (default_errors.cpp), by meaning. Everything that raises a
// message of that table names it here, Throw(msg::NoRecords), never by its bare number. These are the error
// manager's own numbers; the codes a storage operation returns are another numbering (runtime::ErrorCode),
// and a few of them share a number with a message of a different meaning.
//
// Plain int constants, like runtime::ErrorCode, so they go wherever the manager takes an identifier.
// Identifiers an application adds to the table itself (AddError, AddErrors) are outside this list.

namespace errors::msg {

// Reading a record of %File failed; the window goes back to the previous one.
inline constexpr int ReadFailed = 1;
// Write access to table %File was refused (the table opens read-only).
inline constexpr int NoWriteAccess = 2;
// The record was added: asks whether to add another.
inline constexpr int AddAnother = 3;
// Adding the record failed.
inline constexpr int AddFailed = 4;
// The record was not found: asks whether to add a new one.
inline constexpr int NotFoundAddNew = 5;
// %File could not be closed.
inline constexpr int CloseFailed = 6;
// The record was not updated: another station may have changed it.
inline constexpr int ChangedElsewhere = 7;
// As ChangedElsewhere, from a form: the other station's values are shown now and the user's can be restored.
inline constexpr int ChangedElsewhereShown = 8;
// The record changed at another station and reading it again failed.
inline constexpr int ChangedElsewhereNotRead = 9;
// Unsaved changes will be lost: asks whether to cancel.
inline constexpr int CancelChanges = 10;
// Asks whether to delete the selected record.
inline constexpr int ConfirmDelete = 11;
// Table %File could not be created; ends the program.
inline constexpr int CreateFailed = 12;
// Deleting a record of %File failed.
inline constexpr int DeleteFailed = 13;
// This form cannot delete records.
inline constexpr int FormCannotDelete = 14;
// Adding the record would duplicate key %Message.
inline constexpr int AddDuplicatesKey = 15;
// The value of %Field must exist in table %Message.
inline constexpr int MustExistInTable = 16;
// The value of %Field must be in the list %Message.
inline constexpr int MustBeInList = 17;
// The value of %Field must lie between %Message.
inline constexpr int MustBeBetween = 18;
// The value of %Field must be less than %Message.
inline constexpr int MustBeLessThan = 19;
// The value of %Field must be greater than %Message.
inline constexpr int MustBeGreaterThan = 20;
// File %File could not be loaded.
inline constexpr int LoadFailed = 21;
// Metafile %File: reading its next record failed; ends the program.
inline constexpr int MetafileReadFailed = 22;
// This form cannot insert records.
inline constexpr int FormCannotInsert = 23;
// A transaction on table %File could not be started or committed.
inline constexpr int TransactionFailed = 24;
// There are no records to process.
inline constexpr int NoRecords = 25;
// Table %File could not be opened; ends the program.
inline constexpr int OpenFailed = 26;
// Procedure %Message is not defined.
inline constexpr int ProcedureUndefined = 27;
// Writing the changes to %File failed.
inline constexpr int UpdateFailed = 28;
// Rebuilding the keys of %File failed; ends the program.
inline constexpr int KeyRebuildFailed = 29;
// The keys of %File are invalid and must be rebuilt.
inline constexpr int KeyInvalid = 30;
// A record locked by another station was met while reading %File.
inline constexpr int LockedRecordNotRead = 31;
// Referential integrity: the record is referenced from %File and cannot be deleted.
inline constexpr int DeleteRestricted = 33;
// Referential integrity: the linking fields may not change; they go back to their stored values.
inline constexpr int UpdateRestricted = 34;
// Numbering the record automatically failed: asks whether to try again.
inline constexpr int AutoNumberFailed = 35;
// Deleting the record failed: asks whether to try again.
inline constexpr int DeleteFailedRetry = 36;
// Saving the record failed: asks whether to try again.
inline constexpr int UpdateFailedRetry = 37;
// Asks whether to save the changes.
inline constexpr int SaveChanges = 38;
// The start of the file was reached: asks whether to go on from its end.
inline constexpr int StartReached = 39;
// The end of the file was reached: asks whether to go on from its start.
inline constexpr int EndReached = 40;
// This form cannot update records.
inline constexpr int FormCannotUpdate = 41;
// Table %File was used before it was opened; a programming error that ends the program.
inline constexpr int UsedBeforeOpen = 42;
// The current view could not be opened (or ordered, or filtered): its filters and ranges are ignored.
inline constexpr int ViewNotOpened = 43;
// A column saved in a query by example is not supported.
inline constexpr int QueryColumnUnsupported = 44;
// A mail transfer error, %Message.
inline constexpr int MailError = 45;
// A news transfer error, %Message.
inline constexpr int NewsError = 46;
// A network socket error, %Message.
inline constexpr int SocketError = 47;
// Metafile %File: queuing a record failed while parsing; ends the program.
inline constexpr int MetafileQueueFailed = 48;
// %File is not a valid metafile; ends the program.
inline constexpr int MetafileInvalid = 49;
// Metafile %File: an invalid %Field control was found; ends the program.
inline constexpr int MetafileInvalidControl = 50;
// Metafile %File: field %Field was not found; ends the program.
inline constexpr int MetafileFieldMissing = 51;
// A report's comment string %Message is badly formed at position %Field.
inline constexpr int ReportCommentMalformed = 52;
// A report names an unknown property %Message.
inline constexpr int ReportUnknownProperty = 53;

}  // namespace errors::msg
