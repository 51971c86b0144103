#pragma once

// Forms that set a property that a form may set, one row each.

// A table of a row for each property that the form check allows on an object of the built-in
// forms and that the object has, set where the form does not set it yet or set to another
// value: the columns file (the form's file name), form, object (the object's name) and property
// (the property's name).
void allowedPropertyTable();

// A table of a row for each property that the form builder applies itself, or that sets a
// spacer (which is no object): the column form, the main form with it.
void allowedBuilderPropertyTable();
