// Each command group of quellary-tool lives in a file of its own.
// A command gets the arguments after its group name and returns the exit code.
#pragma once

int ConfigCommand(int argc, char** argv);   // config show [FILE]
int ImageCommand(int argc, char** argv);    // image info FILE | image convert IN OUT
int GifCommand(int argc, char** argv);      // gif info FILE | gif frame FILE N OUT
int YearCommand(int argc, char** argv);     // year build | dump | search
int DayInfoCommand(int argc, char** argv);  // dayinfo [--at ...] [--set K=V] [--raw]
int MoonCommand(int argc, char** argv);     // moon [--at ...]
int RenderCommand(int argc, char** argv);   // render a material or theme to an image
int ThemeCommand(int argc, char** argv);    // theme show FILE
int TileCommand(int argc, char** argv);     // tile list GROUP
int TextureCommand(int argc, char** argv);  // texture list GROUP
int PersonalCommand(int argc, char** argv);  // personal export | import
int TodayCommand(int argc, char** argv);     // today [--at ...] [--width N]
int AutostartCommand(int argc, char** argv);  // autostart show|on|off
int WavCommand(int argc, char** argv);      // wav info FILE
int PlaylistCommand(int argc, char** argv); // playlist show
int ColoursCommand(int argc, char** argv);  // colours show FILE
int RandomCommand(int argc, char** argv);   // random show
int BookCommand(int argc, char** argv);     // book --year YYYY --out FILE.pdf
int SkyCommand(int argc, char** argv);      // sky [--at ...] [--place ...]
int CalendarsCommand(int argc, char** argv);  // calendars list | add | remove | refresh | show

// Prints "quellary-tool GROUP: not available in this build" and returns 2.
int NotAvailable(const char* group);
