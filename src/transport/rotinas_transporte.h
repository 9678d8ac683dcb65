#pragma once
// What the freight bills (CT-e and CT-e OS) share around their header: the nature of operation
// with its ICMS situation, whether the ICMS is due, the state rate it takes, and a person's
// registration copied into a party's columns.

#include "sales/dados_cliente_nfe.h"

#include <QString>

#include <optional>
#include <vector>

namespace zx::forms {
class JanelaMovimento;
}
namespace zx::db {
class Connection;
class ClientDataSet;
class Field;
class Value;
}  // namespace zx::db

namespace zx::transporte {

// A column's text trimmed (null: empty), its amount (null: 0), a column of the company's.
QString texto_campo_transporte(const db::Field& f);
double valor_campo_transporte(const db::Field& f);
QString coluna_empresa_transporte(const char* coluna);
// The series of every query: "0" followed by the series handed over, read as an integer.
int serie_documento_transporte();

// The closing questions of a bill's window with unsaved changes: a new bill, a stored one.
QString pergunta_inclusao_conhecimento();
QString pergunta_alteracao_conhecimento();

// "Alterar" of a stored bill authorised or cancelled: said, the number focused, the action ended.
void recusa_alteracao_conhecimento(forms::JanelaMovimento& janela, const QString& status);
// A save of a bill neither pending nor generated: said, the edit dropped, the number focused, the
// save ended.
void recusa_status_gravacao_conhecimento(forms::JanelaMovimento& janela, const QString& status);

struct NaturezaTransporte {
    QString descricao, descricao_nota, incide, tributo, descricao_tributo;
};

// The company's nature `codigo` with the description of its ICMS situation; none when blank or
// unknown.
std::optional<NaturezaTransporte> le_natureza_transporte(const QString& codigo);

// The ICMS is due: by the nature (INCIDE_ICMS "2"), or a Simples Nacional company with a rate of
// its own billing a person of "Lucro Real ou Presumido".
bool incide_icms_transporte(const QString& incide_natureza, const db::Value& pessoa);

// The state rate of a party: its own state's when it is another state's and has a formatted CNPJ
// and a state registration, the company's otherwise; 0 when the state has none.
double aliquota_icms_transporte(const QString& estado, const QString& cnpj_cpf,
                                const QString& ie_rg);

// `v` into `f`, a text longer than its column cut to it so the snapshot can be saved.
void poe_valor_cortado(db::Field& f, const db::Value& v);

// The person copied into the columns prefix + `papel` (NOME_TOMADOR, ...) the dataset has; a text
// longer than its column is cut to it so the snapshot can be saved.
void copia_pessoa_participante(db::ClientDataSet& ds, const DadosClienteNfe& pessoa,
                               const char* papel);
void limpa_pessoa_participante(db::ClientDataSet& ds, const char* papel);

// A company's purchase invoice found by its access key: series and number as stored, volumes.
struct NotaCompraChave {
    QString chave, serie, numero;
    double volumes = 0;
};
// The largest number of keys one statement names (the database's limit for one IN list).
inline constexpr std::size_t kChavesPorConsulta = 1500;
// The company's purchase invoices holding `chaves`, read in statements of at most
// kChavesPorConsulta keys, each in number order.
std::vector<NotaCompraChave> notas_compra_por_chave(db::Connection& banco, int empresa,
                                                    const std::vector<QString>& chaves);

}  // namespace zx::transporte
