// The game library: its components register themselves with stage's type registry.
