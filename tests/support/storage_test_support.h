#pragma once
// Shared by the storage driver tests: a small table that has every field type, a memo and keys of every
// kind (unique, duplicates, descending, several components), a scratch data directory, and record helpers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/process/last_error.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/values/decimal.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/record_layout.h"
#include "runtime/values/text.h"

namespace storage_test {

using runtime::FieldDef;
using runtime::FieldType;
using runtime::KeyDef;
using runtime::RecordBuffer;
using runtime::TableDef;
namespace OpenMode = runtime::storage::OpenMode;
namespace ErrorCode = runtime::ErrorCode;

inline constexpr FieldDef kFields[] = {
    {"TST:ID", FieldType::Long, 0, 4},      {"TST:NOMBRE", FieldType::String, 4, 10},
    {"TST:CODIGO", FieldType::Long, 14, 4}, {"TST:IMPORTE", FieldType::Decimal, 18, 4},
    {"TST:EDAD", FieldType::Byte, 22, 1},   {"TST:CLAVE", FieldType::String, 23, 8},
};
inline constexpr const FieldDef& ID = kFields[0];
inline constexpr const FieldDef& NOMBRE = kFields[1];
inline constexpr const FieldDef& CODIGO = kFields[2];
inline constexpr const FieldDef& IMPORTE = kFields[3];
inline constexpr const FieldDef& EDAD = kFields[4];
inline constexpr const FieldDef& CLAVE = kFields[5];

constexpr KeyDef makeKey(std::string_view name, std::initializer_list<runtime::KeyComponent> parts, bool unique,
                         bool primary = false) {
  KeyDef key;
  key.name = name;
  for (const auto& part : parts) key.parts[key.componentCount++] = part;
  key.unique = unique;
  key.primary = primary;
  key.autoNumbered = primary ? 1 : 0;
  return key;
}

enum Key : int { PorId = 1, PorNombre, PorCodigoDesc, PorClave };
inline constexpr KeyDef kKeys[] = {
    makeKey("TST:Por_id", {{&ID, false}}, true, true),
    makeKey("TST:Por_nombre", {{&NOMBRE, false}}, false),
    makeKey("TST:Por_codigo_desc", {{&CODIGO, true}, {&NOMBRE, false}}, false),
    makeKey("TST:Por_clave", {{&CLAVE, false}}, true),
};
inline constexpr TableDef kTable{"PRUEBA", "TST", "Prueba", "Prueba", 31, "TST:Notas", kFields, kKeys};

// A second table, for what spans tables (transactions).
inline constexpr FieldDef kOtherFields[] = {{"OTR:ID", FieldType::Long, 0, 4}};
inline constexpr const FieldDef& OTR_ID = kOtherFields[0];
inline constexpr KeyDef kOtherKeys[] = {makeKey("OTR:Por_id", {{&OTR_ID, false}}, true, true)};
inline constexpr TableDef kOther{"OTRA", "OTR", "Otra", "Otra", 4, "", kOtherFields, kOtherKeys};

// A record of the test table; clave defaults to a text made from the id so that it stays unique.
inline RecordBuffer row(std::int32_t id, std::string_view nombre, std::int32_t codigo = 0,
                        std::string_view clave = {}) {
  RecordBuffer r(kTable);
  r.setLong(ID, id);
  r.setString(NOMBRE, nombre);
  r.setLong(CODIGO, codigo);
  r.setString(CLAVE, clave.empty() ? "K" + std::to_string(id) : std::string(clave));
  return r;
}

inline std::string nombre(const RecordBuffer& r) { return std::string(runtime::clip(r.getString(NOMBRE))); }

// A fresh data directory, removed afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnobc-storage-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A thread of its own is a station of its own: it has its own connection to the store.
inline void onOtherStation(const std::function<void()>& work) {
  std::thread station(work);
  station.join();
}

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<runtime::storage::sqlite::SqliteSession>(dir_.path());
    table_ = session_->table(kTable);
    ASSERT_EQ(table_->create(), 0) << runtime::lastErrorText();
    ASSERT_EQ(table_->open(OpenMode::Default), 0) << runtime::lastErrorText();
  }

  void add(const RecordBuffer& record) { ASSERT_EQ(table_->add(record), 0) << runtime::lastErrorText(); }

  // Names read from the current sequence position onwards, forwards or backwards, until the end.
  std::vector<std::string> readAll(bool forward = true) {
    std::vector<std::string> names;
    RecordBuffer r(kTable);
    while ((forward ? table_->next(r) : table_->previous(r)) == 0) names.push_back(nombre(r));
    EXPECT_EQ(runtime::lastErrorCode(), ErrorCode::RecordNotAvailable) << runtime::lastErrorText();
    return names;
  }

  ScratchDirectory dir_;
  std::unique_ptr<runtime::storage::sqlite::SqliteSession> session_;
  std::unique_ptr<runtime::storage::Table> table_;
};

}  // namespace storage_test
