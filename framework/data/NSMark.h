#pragma once
// Markers placed on record members (and a few on record classes). They say
// which members are table columns, which go into a request body or come from a
// reply, and which hold secrets that must never be logged.
#include <cstdint>

struct NSMark {
  // The member is a table column named after the member; a missing column is logged.
  static constexpr uint32_t TableCol = 1u << 0;
  // With TableCol: a missing column is not logged (the marker's ErrorWhenNotFound = false).
  static constexpr uint32_t TableColQuiet = 1u << 1;
  // The member goes into the request body of a request record.
  static constexpr uint32_t AsyncRequest = 1u << 2;
  // The member is filled from the reply of a request record.
  static constexpr uint32_t AsyncResponse = 1u << 3;
  // Carried, read by nothing.
  static constexpr uint32_t Ignore = 1u << 4;
  // A token, password or key: conversion errors log the member and its type, never the value,
  // and the record's text form leaves the value out.
  static constexpr uint32_t Sensitive = 1u << 5;
  // On a class: a nested record of this class also takes its table columns from its table.
  static constexpr uint32_t SyncAll = 1u << 6;
};
