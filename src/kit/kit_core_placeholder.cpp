// Placeholder so the kit library has a source until the kit core lands.
