// Precompiled Qt headers shared by every target of the suite.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtSql>
#include <QtWidgets>
