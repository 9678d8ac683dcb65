#pragma once
// What every document of the report library stands on: the database and the company as the
// program finds them (the INI beside the program or the one it was told to use, the server
// folder it names, the owner-only credentials file), and the way a finished job goes out.

#include "biblioteca_relatorios/documentos.h"
#include "platform/db/connection.h"

#include <QString>

#include <memory>

namespace zx::report {
class Report;
struct Job;
}  // namespace zx::report

namespace zx::biblioteca {

struct Ambiente {
    db::Connection banco;
    int empresa = 0;  // 0 asked: the INI's company
    QString lpt1;
    QString nome_empresa;
    QString cnpj_empresa;
    QString cidade_empresa;
};

std::unique_ptr<Ambiente> abre(int empresa);

// Shows the job in the preview (print or save as PDF there), or sends it in text mode to the
// INI's LPT1. A document without rows shows nothing.
void emite(report::Report& r, Saida saida, const Ambiente& a, const QString& titulo);
void emite(const report::Job& job, Saida saida, const Ambiente& a, const QString& titulo);

}  // namespace zx::biblioteca
