#pragma once
// The credit-bureau letters of the text-mode printing form: the titles read for a letter (one
// title or a period's selection), shared by the text-mode documents and the two banded reports.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace zx::printing::spc {

// One title (or, for the partial amounts of a withdrawal, one payment) with its customer.
struct LinhaSpc {
    int cliente = 0;
    int numero = 0;
    QString nome, local_nascimento, data_nascimento, estado_civil, conjuge, data_nascimento_conjuge;
    QString endereco;  // street + ", " + number + " - " + district
    QString cidade, cep, estado, email, fone, local_trabalho, profissao, pai, mae, cnpj_cpf, ie_rg;
    QString numero_documento, serie, parcela, emissao, vencimento, referencia, entrada_spc,
        saida_spc;
    QDate data_emissao;
    double valor = 0;           // the title's value
    double total_venda = 0;     // the originating sale's total (send letters)
    double valor_retirada = 0;  // what the withdrawal letter states for it
};

enum class CartaSpc { Envio, Retirada };

// A column of the company row as text ("" when the row lacks it).
QString valor_empresa(const char* campo);

// The six liquidation codes a withdrawal letter marks, "12 - Liquidou Justificando o Atraso" to
// "17 - Deixou em Dia o Atraso, Continua com Saldo a Pagar", as the user chooses them.
const QStringList& codigos_liquidacao();
// The place (0 to 5) of the code chosen; any other text is code 17.
int indice_codigo_liquidacao(const QString& texto);

// The letters of these rows (each customer's rows together) as the banded report: one group
// per customer code with a page break after it; `destino` is the dialog's answer.
void emite_relatorio_spc(CartaSpc carta, const std::vector<LinhaSpc>& linhas, const QString& codigo,
                         int destino, QWidget* pai);

}  // namespace zx::printing::spc
