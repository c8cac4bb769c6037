#pragma once
// Start-up's clearing of what stations that died while adding left behind: in every table, the records
// auto-numbering reserved and nobody saved or gave back, while no running station holds them and no record
// depends on them (data::FileManager::RemoveLeftovers). Runs on a thread whose dictionary is up; failures
// are shown as the managers show them.

namespace app {

void removeLeftoverReservations();

}  // namespace app
