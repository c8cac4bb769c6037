#pragma once
// The backups from the frame's "&Archivo" menu (data/store_backup.h), each on a thread of its own.
//
// Respaldar: asks for the backup file with the program's file prompt, offering a dated name in the backup
// folder (data/backup_rotation.h), makes it and says where it is, verified, or why it could not.
// Restaurar: asks for a backup file, asks whether to replace every record of the store with it, and puts it
// back as `varnobc restaurar` does: refused while another station runs on the store, the replaced data kept as
// a dated backup in the data folder first. It says what it did, or why not.

namespace procedures {

void Respaldar();
void Restaurar();

}  // namespace procedures
