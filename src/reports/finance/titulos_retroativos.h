#pragma once
// The titles of one side, payables by supplier or receivables by customer, as they stood at a
// reference day: each title issued up to that day with the balance it then had, today's balance
// with every settlement that took effect after the day added back. Both windows are this one
// window with their own query, person and filters.

#include "forms/relatorio.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class QIODevice;

namespace zx::relatorios_financeiros {

// What sets one side apart.
struct LadoRetroativo {
    QString tela;
    QString titulo;
    QString alias;  // the title table's ("P", "R")
    // The person as tbtemp and the window name it: "FORNECEDOR" gives the fields FORNECEDOR and
    // NOME_FORNECEDOR, the box cbagrupar_fornecedor and the indexes IDXFORNECEDOR_EMISSAO and
    // IDXNOME_FORNECEDOR_EMISSAO.
    QString pessoa;
    QString legenda_pessoa;  // "Fornecedor": the grouping box
    QString coluna_codigo;   // "Fornec.": the code's column
    QString coluna_nome;     // "Nome do Fornecedor"
    bool caixa = false;      // receivables: the title's CAIXA is kept and orders the rows
    std::vector<forms::FiltroCodigo> codigos;
    // SELECT ... FROM ... with the columns named as tbtemp's fields, VALOR, SALDO (today's
    // balance) and after it only what settlements after :DATA_INICIAL add back to it.
    std::string consulta;
    // Conditions of the side between the issue date and the code filters.
    QString condicoes;
};

class JanelaTitulosRetroativos : public forms::JanelaRelatorio {
public:
    JanelaTitulosRetroativos(LadoRetroativo lado, QWidget* pai);

protected:
    void define_tbtemp(db::ClientDataSet& t) override;
    void limpa_membro() override;
    void monta_apos_datas(QString& filtro) override;
    void filtra_dados() override;
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override;
    // A hundred thousand titles leave their memory behind: it goes back with the window.
    void done(int resultado) override;

    const LadoRetroativo& lado() const { return lado_; }

private:
    LadoRetroativo lado_;
};

// The rows of tbtemp in its index order as the spreadsheet file of the payables: the header
// line, then each title's values each followed by ";", WIN1252 with CR LF. A text holding ";",
// a quote or a line break goes between quotes with its quotes doubled.
void grava_csv_retroativo(db::ClientDataSet& t, QIODevice& arquivo);

// The name the file is saved under: any extension other than ".csv" is replaced by it.
QString nome_arquivo_csv(const QString& escolhido);

}  // namespace zx::relatorios_financeiros
