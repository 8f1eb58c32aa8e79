// Floor routines that later work fills in.
