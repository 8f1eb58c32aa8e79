// Hub routines that later work fills in: none are left.
