#pragma once
// What the TEF routines share among their own files: settings, local files and the waits.

#include "pos/tef/ufuncoes_tef.h"

#include <QString>
#include <QStringList>

namespace zx::tef_interno {

QString caixa_tef(const char* coluna);
QString empresa_tef(const char* coluna);
bool remove_se_existe(const QString& caminho);
// The lines of an exchange file (WIN1252), without their line ends.
QStringList le_linhas(const QString& caminho);
void grava_texto(const QString& caminho, const QString& texto);
// Writes a local TEF file in the working folder and forces it to disk.
void grava_local_descarregado(const QString& arquivo, const QString& texto);
// Waits, one second at a time, until the file exists; false after the bound.
bool aguarda_arquivo(const QString& caminho);
QString identificacao(const QDateTime& hora);
void remove_comprovantes();
bool usa_cappta();

}  // namespace zx::tef_interno
