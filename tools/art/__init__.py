"""The game's sprites, drawn with Cairo; tools/gen_art.py runs it. Modules by subject: draw
(palette and helpers), crafts, pickups, hazards, skills, bosses, screens, backgrounds; table
(every sprite), pack (rendering and packing), manifest (the written files), typeface (the
art's own fonts, in fonts/, and how text is drawn with them)."""
