@echo off
rem Serves the demo catalogue on 127.0.0.1:8377, the site cadenzo.exe scrapes,
rem and writes its singer index beside cadenzo.exe. Close this window to stop it.
cd /d "%~dp0"
cadenzo-site.exe --index-for-program
pause
