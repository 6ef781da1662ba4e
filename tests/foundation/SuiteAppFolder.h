// UseSuiteAppFolder: the foundation suite's own application folder, taken back after a test.
#pragma once
// Points the application folder back at the suite's temporary folder (where
// the layers' own log goes) after a test that chose a folder of its own.
void UseSuiteAppFolder();
