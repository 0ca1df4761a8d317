#include <gtest/gtest.h>

#include "datapath/datapath_step.h"
