// The demo's grade book for the grade-book page, for trying the client by
// hand: book 3 "Matematiikka 1 8B" of course 3 with 30 students (5-34)
// and their grades, the three other grades of course 3, the grades' keys
// for quick entry, and a group of the demo user that may see and edit the
// book's columns. Also the server's side of the page (FakeRegistryPkPohja).
// Call after the demo data, its students and the grade-book register.
#pragma once

class TFakeRegistryServer;

void InstallFakeDemoPkPohja(TFakeRegistryServer& Server);
