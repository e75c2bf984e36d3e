#pragma once
// Every benchmark program counts heap allocations through a replaced global operator new
// (allocation_counter.cpp, linked into each); read the count before and after the work.
long long allocationCount();
