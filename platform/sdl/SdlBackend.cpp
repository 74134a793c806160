// The SDL2 backend: shows the desktop in a real window.
