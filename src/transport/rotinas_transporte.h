#pragma once
// What the freight bills (CT-e and CT-e OS) share around their header: the nature of operation
// with its ICMS situation, whether the ICMS is due, the state rate it takes, and a person's
// registration copied into a party's columns.

#include "sales/dados_cliente_nfe.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zx::forms {
class JanelaMovimento;
}
namespace zx::fiscal {
class Currency;
struct TDateTime;
class TDocumentoDFe;
class TZxDFe;
}  // namespace zx::fiscal
namespace zx::fiscal::cte {
struct TEmit;
struct TICMS;
struct TIde;
class Conhecimento;
class TZxCTe;
}  // namespace zx::fiscal::cte
namespace zx::db {
class Connection;
class ClientDataSet;
class Field;
class Statement;
class Transaction;
class Value;
}  // namespace zx::db

namespace zx::transporte {

// A column's text trimmed (null: empty), its amount (null: 0), a column of the company's.
QString texto_campo_transporte(const db::Field& f);
double valor_campo_transporte(const db::Field& f);
QString coluna_empresa_transporte(const char* coluna);
// A document signs with its own certificate setting (`coluna` of the company): none set, the
// generation stops saying which setting it is and where the settings window keeps it.
void recusa_sem_certificado_transporte(const char* coluna, const QString& documento, const QString& pagina,
                                       const QString& rotulo);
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

// ---- what the CT-e and the CT-e OS generations put into the document alike

// A text without accents, cut to its first n characters; the digits of a trimmed text; a
// postcode's digits padded to 8, as a number; a stored moment as the layout's date-time.
std::string plain_cte(const QString& x, int n);
std::string plain_cte(const QString& x);
QString digits_cte(const QString& x);
int cep_cte(const QString& x);
fiscal::TDateTime momento_cte(const QDateTime& d);

// One row of a statement read by column name; null reads as empty or 0.
class LinhaGeracaoCte {
public:
    explicit LinhaGeracaoCte(const db::Statement& st) : st_(st) {}
    QString t(std::string_view c) const;
    double d(std::string_view c) const;
    int i(std::string_view c) const;
    fiscal::Currency m(std::string_view c) const;
    fiscal::TDateTime dh(std::string_view c) const;

private:
    const db::Statement& st_;
};

// The company as issuer: its CNPJ's and registration's digits, names and address; the phone is
// each layout's own.
void emitente_cte(fiscal::cte::TEmit& e);

// Only a bill not yet sent has its file made: an authorised one's file is the authority's.
bool pode_gerar_cte(const QString& status);
[[noreturn]] void recusa_status_cte(const QString& status);

// "Normal" is the normal emission; anything else the contingency the layout takes, with the
// moment it began (the emission's) and its reason.
void forma_emissao_cte(fiscal::cte::TIde& ide, const QString& forma);

// The ICMS groups by the situation (characters 2 and 3 of `tributo`): "00" and "90" with base,
// rate and value; "20" with them and the reduction, how far the base falls short of `total`
// (the layout takes no reduction of 0); "40", "41" and "51" the situation alone; any other the
// situation without values.
void icms_cte(fiscal::cte::TICMS& icms, const QString& tributo, double base, double aliquota,
              double valor, double total);

// The batch a bill generated now joins in `tabela` (MOV_CONHECIMENTO_TRANSPORTE, MOV_CTE_OS):
// the highest batch of the company's bills still waiting in "CTE Gerada"; when none waits, one
// above the company's highest batch.
int proximo_lote_cte(const char* tabela, int empresa, db::Transaction* transacao);
// The same rule over any document table: its batch column and the status of the generated ones.
int proximo_lote_documento(const char* tabela, const char* coluna_lote, const QString& gerado,
                           int empresa, db::Transaction* transacao);

// The states of route `rota` in their order (none for no route), read in `leitura`.
QStringList estados_rota_transporte(db::Transaction& leitura, int rota);

// A generated document's row (`empresa`, `serie`, `numero` of `tabela`) written back through a
// provider of its own, audited as `nome_historico`, and stored with its audit row in one save:
// `preenche` sets the file columns; inside the save the row is held, `confere` judges its status
// as it is now (raising refuses it) and `lote` gives the batch put into `coluna_lote`. A row not
// there, now or at the write, raises through `ausente`; a refusal of the database was told by the
// dataset and ends in Abort.
struct GravacaoDocumentoGerado {
    const char* tabela = nullptr;
    const char* nome_historico = nullptr;
    const char* coluna_lote = nullptr;
    int empresa = 0, serie = 0, numero = 0;
    std::function<void(db::ClientDataSet&)> preenche;
    std::function<void(const QString&)> confere;
    std::function<int(db::Transaction*)> lote;
    std::function<void()> ausente;
};
void grava_documento_gerado(const GravacaoDocumentoGerado& g);

// After the component signed and validated: a validation left undone for want of the schema
// packages said and logged; then the file the component wrote for `documento` read back whole.
// A file that cannot be read is said with `descricao` and its path.
QString le_arquivo_assinado(fiscal::TZxDFe& componente, fiscal::TDocumentoDFe& documento,
                            const QString& descricao);

// The documents loaded in `componente` signed (which writes their files) and validated, a
// validation left undone for want of the schema packages said and logged; then the file the
// component wrote for `documento` read back whole: its access key and text. A file that cannot
// be read is said with its path.
struct XmlAssinadoCte {
    QString chave, xml;
};
XmlAssinadoCte assina_e_le_cte(fiscal::cte::TZxCTe& componente,
                               fiscal::cte::Conhecimento& documento);

}  // namespace zx::transporte
