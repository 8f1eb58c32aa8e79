// The equipment report "disc.txt": the DISCs the hero wears, written when he
// falls and at the F6 key (through gRunServices.writeDiscReport).
#pragma once

// Writes the equipment report "disc.txt" (CR LF line ends).
void WriteDiscReport();
