/*
 * Supports the freight document windows and the generation of their XML: status checks, fiscal
 * lookups, conversion of stored values into layout fields, batch numbering, the save of a
 * generated document and the reading of its signed file. Most lookups go through the shared
 * connection dm->Firebird. Refusals take two forms: the window checks show a message and throw
 * Abort, while the generation checks throw a runtime_error that carries the text. In
 * grava_documento_gerado the caller's callbacks run in a fixed order, the status check and the
 * batch choice inside the save itself.
 */
#include "transport/rotinas_transporte.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/moeda.h"
#include "forms/janela_movimento.h"
#include "forms/movimento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace zx::transporte {
namespace {

// The LEFT JOIN keeps a nature whose ICMS situation has no match, with a null description.
// le_natureza_transporte reads these columns by position, 1 to 5, so a column inserted in the
// middle would shift its fields.
const char* const kSqlNaturezaTransporte =
    R"sql(SELECT N.CADASTRO, N.DESCRICAO, N.DESCRICAO_NOTA_FISCAL, N.INCIDE_ICMS, N.TRIBUTO_ICMS,
       T.DESCRICAO AS DESCRICAO_TRIBUTO
  FROM CAD_NATUREZA_OPERACAO N
  LEFT JOIN CAD_TRIBUTO_ICMS T ON T.CADASTRO = N.TRIBUTO_ICMS
 WHERE N.EMPRESA = :EMPRESA AND N.CADASTRO = :CADASTRO)sql";

// A party's columns (prefix + party) and the person's column each copies.
const std::pair<const char*, const char*> kColunasPessoaTransporte[] = {
    {"NOME_", "NOME"},           {"FANTASIA_", "FANTASIA"},
    {"ENDERECO_", "ENDERECO"},   {"NUMERO_ENDERECO_", "NUMERO_ENDERECO"},
    {"BAIRRO_", "BAIRRO"},       {"CEP_", "CEP"},
    {"CIDADE_", "CIDADE"},       {"NOME_CIDADE_", "NOME_CIDADE"},
    {"ESTADO_", "ESTADO"},       {"CNPJ_CPF_", "CNPJ_CPF"},
    {"IE_RG_", "IE_RG"},         {"TIPO_IE_", "TIPO_IE"},
    {"FONE_", "FONE_01"},        {"PAIS_", "PAIS_PESSOA"},
    {"NOME_PAIS_", "NOME_PAIS"},
};

QString texto_transporte(const db::Value& v) {
    return v.isNull() ? QString() : v.asString().trimmed();
}

// Gives the first column of the first row, trimmed. No row and a null value both come back as an
// empty text, so a caller can't tell them apart. `sql` must name its single parameter :CHAVE.
QString uma_coluna_transporte(const char* sql, const db::Value& chave) {
    db::Statement st(dm->Firebird, sql);
    st.param("CHAVE") = chave;
    st.execute();
    const QString v = st.next() ? texto_transporte(st.field(0)) : QString();
    st.close();
    return v;
}

}  // namespace

QString texto_campo_transporte(const db::Field& f) {
    return f.isNull() ? QString() : f.asString().trimmed();
}

double valor_campo_transporte(const db::Field& f) {
    return f.isNull() ? 0.0 : f.asFloat();
}

QString coluna_empresa_transporte(const char* coluna) {
    return texto_campo_transporte(dm->qryempresa.fieldByName(coluna));
}

int serie_documento_transporte() {
    // A blank series becomes "0" and reads as 0, and "12" becomes "012" and reads as 12, since
    // toInt works in base 10 whatever the leading zero.
    return (QStringLiteral("0") + serie_documento.trimmed()).toInt();
}

QString pergunta_inclusao_conhecimento() {
    return QStringLiteral(
        "O Sistema Detectou que o Conhecimento de Transporte não foi Salvo.\r\r"
        "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
}

QString pergunta_alteracao_conhecimento() {
    return QStringLiteral(
        "O Sistema Detectou que os Dados do Conhecimento de Transporte foram Alterados.\r\r"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
}

void recusa_alteracao_conhecimento(forms::JanelaMovimento& janela, const QString& status) {
    // Only these two statuses block the start of an edit. The check at save time,
    // recusa_status_gravacao_conhecimento, is stricter: it lets just two statuses through and
    // refuses the rest.
    if (status != QLatin1String("CTE Autorizada") && status != QLatin1String("CTE Cancelada")) {
        return;
    }
    mostra_mensagem(QStringLiteral("O Conhecimento de Transporte se encontra ") + status +
                    QStringLiteral(". Impossível Alterar o Registro"));
    janela.focaCampo(QStringLiteral("edtnumero"));
    throw Abort();
}

void recusa_status_gravacao_conhecimento(forms::JanelaMovimento& janela, const QString& status) {
    if (status == QLatin1String("CTE Pendente") || status == QLatin1String("CTE Gerada")) {
        return;
    }
    mostra_mensagem(QStringLiteral("Conhecimento de Transporte com Status \"") + status +
                    QStringLiteral("\". Impossível Alterar o Registro."));
    // Comes before the Abort so that the refused edit is not left pending in the header once the
    // user is back in the window.
    forms::descarta_pendentes(janela.cabecalho());
    janela.focaCampo(QStringLiteral("edtnumero"));
    throw Abort();
}

std::optional<NaturezaTransporte> le_natureza_transporte(const QString& codigo) {
    // A blank code is answered without a query. The same empty optional comes back when the
    // company has no such nature, so callers handle both cases alike.
    if (codigo.trimmed().isEmpty()) {
        return std::nullopt;
    }
    db::Statement st(dm->Firebird, kSqlNaturezaTransporte);
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo.trimmed();
    st.execute();
    std::optional<NaturezaTransporte> n;
    if (st.next()) {
        const auto t = [&st](int i) { return texto_transporte(st.field(i)); };
        n = NaturezaTransporte{t(1), t(2), t(3), t(4), t(5)};
    }
    st.close();
    return n;
}

// The tests run from cheapest to dearest. A nature with "2" decides alone; otherwise a null
// person, a company outside Simples Nacional or a rate of 0 gives false before the person's tax
// regime is queried.
bool incide_icms_transporte(const QString& incide_natureza, const db::Value& pessoa) {
    if (incide_natureza == QLatin1String("2")) {
        return true;
    }
    if (pessoa.isNull() || !verifica_simples_nacional() || obtem_aliquota_simples_nacional() <= 0) {
        return false;
    }
    return uma_coluna_transporte(
               "SELECT ENQUADRAMENTO_TRIBUTARIO FROM CAD_PESSOA WHERE CADASTRO = :CHAVE", pessoa) ==
           QLatin1String("Lucro Real ou Presumido");
}

double aliquota_icms_transporte(const QString& estado, const QString& cnpj_cpf,
                                const QString& ie_rg) {
    const QString estado_empresa = coluna_empresa_transporte("ESTADO");
    // 18 is the length of a CNPJ with its punctuation: 14 digits and 4 separators. A formatted CPF
    // has 14 characters, and a CNPJ stored as bare digits also has 14, so both fall back to the
    // company's state.
    const bool outro = estado.trimmed() != estado_empresa && cnpj_cpf.trimmed().size() == 18 &&
                       !ie_rg.trimmed().isEmpty();
    const double a = uma_coluna_transporte(
                         "SELECT ALIQUOTA_ICMS FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = :CHAVE",
                         db::Value(outro ? estado.trimmed() : estado_empresa))
                         .toDouble();
    return a > 0 ? a : 0.0;
}

void copia_pessoa_participante(db::ClientDataSet& ds, const DadosClienteNfe& pessoa,
                               const char* papel) {
    for (const auto& [prefixo, origem] : kColunasPessoaTransporte) {
        // The column name is joined from prefix and role, "NOME_" + "TOMADOR" giving NOME_TOMADOR.
        // Datasets need not have every column; absent ones are passed over.
        db::Field* f = ds.findField(std::string(prefixo) + papel);
        if (!f) {
            continue;
        }
        const auto i = pessoa.find(QString::fromLatin1(origem));
        // A value the person lacks is written as null instead of being skipped, so nothing of a
        // previously chosen person remains in the columns.
        poe_valor_cortado(*f, i == pessoa.end() ? db::Value() : i->second);
    }
}

void poe_valor_cortado(db::Field& f, const db::Value& v) {
    const bool texto = f.dataType() == db::ColumnInfo::Type::String ||
                       f.dataType() == db::ColumnInfo::Type::FixedChar;
    // Only text columns with a known size are cut: 70 characters into a column of 60 keep the
    // first 60. Nulls, numbers and dates are set as they come.
    if (texto && f.size() > 0 && !v.isNull() && v.asString().size() > f.size()) {
        f.setValue(v.asString().left(f.size()));
    } else {
        f.setValue(v);
    }
}

// Walks the same column table as copia_pessoa_participante, so a column added there is both filled
// and cleared.
void limpa_pessoa_participante(db::ClientDataSet& ds, const char* papel) {
    for (const auto& [prefixo, origem] : kColunasPessoaTransporte) {
        if (db::Field* f = ds.findField(std::string(prefixo) + papel)) {
            f->clear();
        }
    }
}

// With 3200 keys this runs three statements, of 1500, 1500 and 200 keys; with none it runs no
// statement. The result does not run parallel to `chaves`: a key without an invoice adds nothing
// and a key held by two adds two, so match them by `chave`. Number order holds within one
// statement, not across the whole list.
std::vector<NotaCompraChave> notas_compra_por_chave(db::Connection& banco, int empresa,
                                                    const std::vector<QString>& chaves) {
    std::vector<NotaCompraChave> notas;
    for (std::size_t inicio = 0; inicio < chaves.size(); inicio += kChavesPorConsulta) {
        const std::size_t fim = std::min(chaves.size(), inicio + kChavesPorConsulta);
        // Only parameter names of our own go into the text; the keys travel as parameters. The
        // company is no index key here: with it the engine walks all the company's invoices.
        std::string sql =
            "SELECT N.CHAVE_ACESSO, N.SERIE_NOTA_FISCAL, N.NUMERO_NOTA_FISCAL, N.QUANTIDADE "
            "FROM MOV_NOTA_FISCAL_COMPRA N WHERE N.EMPRESA + 0 = :EMPRESA AND N.CHAVE_ACESSO IN (";
        for (std::size_t i = inicio; i < fim; ++i) {
            // Parameter numbers restart at C0 in each block, so key 1500 is :C0 of the second
            // statement. The loop that binds the values must count the same way.
            sql += (i == inicio ? ":C" : ", :C") + std::to_string(i - inicio);
        }
        sql += ") ORDER BY N.NUMERO";
        db::Statement st(banco, sql);
        st.param("EMPRESA") = empresa;
        for (std::size_t i = inicio; i < fim; ++i) {
            st.param("C" + std::to_string(i - inicio)) = chaves[i];
        }
        st.execute();
        while (st.next()) {
            const auto t = [&st](int i) {
                return st.field(i).isNull() ? QString() : st.field(i).asString().trimmed();
            };
            notas.push_back(
                {t(0), t(1), t(2), st.field(3).isNull() ? 0.0 : st.field(3).asDouble()});
        }
        st.close();
    }
    return notas;
}

}  // namespace zx::transporte

namespace zx::transporte {

std::string plain_cte(const QString& x, int n) {
    // The cut comes after the accents are removed, so the limit counts the characters that really
    // go into the document.
    return remove_acentos(x).left(n).toStdString();
}
std::string plain_cte(const QString& x) {
    return remove_acentos(x).toStdString();
}
QString digits_cte(const QString& x) {
    return somente_numeros(x.trimmed());
}
int cep_cte(const QString& x) {
    // "01234-567" becomes 1234567, the leading zero being lost in the number. A blank postcode is
    // padded to eight zeros and reads as 0.
    return digits_cte(x).rightJustified(8, QLatin1Char('0')).toInt();
}

// An invalid moment gives a default TDateTime instead of encoding meaningless date parts.
// Milliseconds are dropped.
fiscal::TDateTime momento_cte(const QDateTime& d) {
    if (!d.isValid()) {
        return fiscal::TDateTime();
    }
    return fiscal::CodificaDataHora(d.date().year(), d.date().month(), d.date().day(),
                                    d.time().hour(), d.time().minute(), d.time().second());
}

// The object keeps only a reference to the statement: it reads whichever row the statement stands
// on, and the statement must outlive it. Text comes back untrimmed, unlike that of
// texto_campo_transporte.
QString LinhaGeracaoCte::t(std::string_view c) const {
    return st_.fieldByName(c).asString();
}
double LinhaGeracaoCte::d(std::string_view c) const {
    const db::Value& v = st_.fieldByName(c);
    return v.isNull() ? 0.0 : v.asDouble();
}
int LinhaGeracaoCte::i(std::string_view c) const {
    const db::Value& v = st_.fieldByName(c);
    return v.isNull() ? 0 : v.asInteger();
}
fiscal::Currency LinhaGeracaoCte::m(std::string_view c) const {
    // Goes through d(), so a null amount becomes 0 here too.
    return fiscal::Currency(d(c));
}
fiscal::TDateTime LinhaGeracaoCte::dh(std::string_view c) const {
    const db::Value& v = st_.fieldByName(c);
    return v.isNull() ? fiscal::TDateTime() : momento_cte(v.asDateTime());
}

void emitente_cte(fiscal::cte::TEmit& e) {
    e.CNPJ = digits_cte(fiscal::campo_empresa("CNPJ_CPF")).toStdString();
    e.IE = digits_cte(fiscal::campo_empresa("INSCRICAO_ESTADUAL")).toStdString();
    e.xNome = plain_cte(fiscal::campo_empresa("NOME"), 60);
    e.xFant = plain_cte(fiscal::campo_empresa("FANTASIA"), 60);
    fiscal::cte::TEnderEmit& d = e.enderEmit;
    d.xLgr = plain_cte(fiscal::campo_empresa("ENDERECO"), 60);
    d.nro = plain_cte(fiscal::campo_empresa("NUMERO"));
    // Emptied explicitly, so that a reused structure does not carry an earlier complement into the
    // document.
    d.xCpl.clear();
    d.xBairro = plain_cte(fiscal::campo_empresa("BAIRRO"), 60);
    // A blank or non-numeric city code turns into 0 without an error.
    d.cMun = fiscal::campo_empresa("CIDADE").toInt();
    d.xMun = plain_cte(fiscal::campo_empresa("NOME_CIDADE"), 60);
    d.CEP = cep_cte(fiscal::campo_empresa("CEP"));
    d.UF = plain_cte(fiscal::campo_empresa("ESTADO"), 2);
}

bool pode_gerar_cte(const QString& status) {
    // "CTE Gerada" is accepted so that a file can be made again before it is sent. The pair is the
    // one recusa_status_gravacao_conhecimento accepts at save time, so a change to one concerns
    // the other.
    return status == QLatin1String("CTE Pendente") || status == QLatin1String("CTE Gerada");
}

void recusa_status_cte(const QString& status) {
    throw std::runtime_error((QStringLiteral("O Conhecimento de Transporte se encontra ") + status +
                              QStringLiteral(". Impossível Gerar o Arquivo XML"))
                                 .toStdString());
}

void forma_emissao_cte(fiscal::cte::TIde& i, const QString& forma) {
    // The normal case sets nothing but tpEmis; the contingency fields stay as the caller left
    // them.
    if (forma == QLatin1String("Normal")) {
        i.tpEmis = fiscal::teNormal;
        return;
    }
    // The layout asks a contingency for its moment and reason.
    i.tpEmis = fiscal::teFSDA;
    // Copies the emission moment, so dhEmi and dhEmiFuso must be filled before this function is
    // called.
    i.dhCont = i.dhEmi;
    i.dhContFuso = i.dhEmiFuso;
    i.xJust = "EMISSAO EM CONTINGENCIA FS-DA";
}

void icms_cte(fiscal::cte::TICMS& icms, const QString& tributo, double base, double aliquota,
              double valor, double total) {
    using namespace zx::fiscal;
    bool ok = false;
    // Skips the first character and takes the next two: "020" gives "20", which selects cstIcms20.
    const TdfeSituacaoTributariaICMS cst = TextoParaCSTICMS(ok, tributo.mid(1, 2).toStdString());
    icms.SituTrib = cst;
    const Currency b(base), a(aliquota), v(valor);
    switch (cst) {
        case cstIcms00:
            icms.ICMS00 = {cst, b, a, v};
            break;
        case cstIcms20: {
            // With a total of 1000 and a base of 800 the reduction is (1000 - 800) / 1000 * 100 =
            // 20. The test on `total` prevents a division by zero, and a base equal to or above
            // the total gives 0. The next line takes the percentage to two decimals through text
            // before it becomes Currency.
            const double reducao = total > 0 && base < total ? (total - base) / total * 100 : 0.0;
            icms.ICMS20 = {cst, Currency(std::stod(FormataDouble(reducao, 2))), b, a, v};
            break;
        }
        case cstIcms40:
        case cstIcms41:
        case cstIcms51:
            // The three situations share the ICMS45 group, where CST alone tells them apart; base,
            // rate and value are not passed on.
            icms.ICMS45.CST = cst;
            break;
        case cstIcms90:
            icms.ICMS90.CST = cst;
            icms.ICMS90.vBC = b;
            icms.ICMS90.pICMS = a;
            icms.ICMS90.vICMS = v;
            break;
        default:
            break;
    }
}

int proximo_lote_cte(const char* tabela, int empresa, db::Transaction* transacao) {
    return proximo_lote_documento(tabela, "NUMERO_LOTE_CTE", QStringLiteral("CTE Gerada"), empresa,
                                  transacao);
}

// If the highest batch among the waiting documents is 7, the answer is 7 and the new one joins
// them. If none waits and the company's highest is 7, it is 8, and a company without any batch
// starts at 1. Table and column names can't be SQL parameters and are joined into the text, so
// they must be fixed names from the code. The queries run in the caller's transaction and see what
// it has already written.
int proximo_lote_documento(const char* tabela, const char* coluna_lote, const QString& gerado,
                           int empresa, db::Transaction* transacao) {
    const auto maior = [&](bool aguardando) {
        db::Statement st(dm->Firebird,
                         std::string("SELECT MAX(") + coluna_lote + ") FROM " + tabela +
                             " WHERE EMPRESA = :EMPRESA" +
                             (aguardando ? " AND STATUS = :STATUS" : ""),
                         transacao);
        st.param("EMPRESA") = empresa;
        if (aguardando) {
            st.param("STATUS") = gerado;
        }
        st.execute();
        // MAX over no rows still returns one row, holding null, so the null test is what gives 0
        // here.
        const int lote = st.next() && !st.field(0).isNull() ? st.field(0).asInteger() : 0;
        st.close();
        return lote;
    };
    const int aguardando = maior(true);
    return aguardando > 0 ? aguardando : maior(false) + 1;
}

QStringList estados_rota_transporte(db::Transaction& leitura, int rota) {
    QStringList estados;
    // Zero or a negative number stands for no route, and the database is not asked.
    if (rota <= 0) {
        return estados;
    }
    db::Statement st(dm->Firebird,
                     "SELECT ESTADO FROM CAD_IT_ROTA_ESTADO WHERE CADASTRO = :ROTA "
                     "ORDER BY CADASTRO, SEQ",
                     &leitura);
    st.param("ROTA") = rota;
    st.execute();
    while (st.next()) {
        // Rows with a null or blank state are left out, so the list can be shorter than the stored
        // route. Repeated states stay, in SEQ order.
        if (!st.field(0).isNull() && !st.field(0).asString().trimmed().isEmpty()) {
            estados << st.field(0).asString().trimmed();
        }
    }
    st.close();
    return estados;
}

// The row is loaded and `preenche` fills it before the save begins; `confere` and `lote` run
// later, inside the save, on the locked row. `ausente` must throw, because the code after both of
// its calls assumes that the row exists.
void grava_documento_gerado(const GravacaoDocumentoGerado& g) {
    const std::string chave = " WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO";
    const auto poe_chave = [&g](auto& alvo) {
        alvo.param("EMPRESA") = g.empresa;
        alvo.param("SERIE") = g.serie;
        alvo.param("NUMERO") = g.numero;
    };
    // Declared before the dataset that holds a pointer to it, so it is destroyed after that
    // dataset.
    db::Provider provider(dm->Firebird, g.nome_historico);
    provider.setUpdateTableName(g.tabela);
    provider.setSql(std::string("SELECT * FROM ") + g.tabela + chave);
    poe_chave(provider);
    registra_historico_provider(provider);
    db::ClientDataSet ds;
    ds.setProvider(&provider);
    registra_tratamento_erro(ds, QString::fromLatin1(g.tabela));
    ds.open();
    if (ds.isEmpty()) {
        ds.close();
        g.ausente();
    }
    ds.edit();
    g.preenche(ds);
    EtapasGravacao etapas;
    // The status seen when the dataset was opened may have changed since. WITH LOCK keeps other
    // transactions from changing the row until this one ends, so the status that `confere` judges
    // still holds when the row is written.
    etapas.antesAplicar = [&](std::size_t) {
        // Held while it is written; its status and batch as they are now.
        db::Statement st(dm->Firebird,
                         std::string("SELECT STATUS FROM ") + g.tabela + chave + " WITH LOCK",
                         &dm->Firebird.defaultTransaction());
        poe_chave(st);
        st.execute();
        if (!st.next()) {
            g.ausente();
        }
        const db::Value& v = st.fieldByName("STATUS");
        const QString status = v.isNull() ? QString() : v.asString().trimmed();
        st.close();
        // Comes before the batch is chosen: if it throws, no batch is worked out and the save goes
        // no further.
        g.confere(status);
        ds.edit();
        // `lote` receives the transaction that holds the lock, so its query sees the same state of
        // the data, and the batch is stored together with the file columns.
        ds.fieldByName(g.coluna_lote).setValue(g.lote(&dm->Firebird.defaultTransaction()));
        ds.post();
    };
    // One attempt without waiting: a refused save is not repeated and goes straight to the Abort
    // below.
    RepeticaoGravacao uma_vez;
    uma_vez.tentativas = 1;
    uma_vez.espera = 0;
    if (!salva_alteracoes(dm->Firebird, {&ds}, uma_vez, etapas)) {
        throw Abort();  // the database's refusal was shown by the dataset
    }
}

QString le_arquivo_assinado(fiscal::TZxDFe& componente, fiscal::TDocumentoDFe& documento,
                            const QString& descricao) {
    const QString aviso = QString::fromStdString(componente.TomaAvisoValidacao());
    // A validation notice does not stop the work: it is logged and shown, and the file is still
    // read.
    if (!aviso.isEmpty()) {
        grava_log_erro(aviso);
        mostra_mensagem(aviso);
    }
    // The name the component itself wrote.
    const QString caminho = QString::fromStdString(
        documento.NomeArq.empty() ? documento.CalculaNomeArquivoCompleto() : documento.NomeArq);
    // The path is the document's own NomeArq or, when that is empty, the calculated full name. An
    // unreadable file raises an error with the path instead of returning an empty text that could
    // pass for an XML.
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw std::runtime_error((descricao + QStringLiteral(" não Encontrado: ") + caminho +
                                  QStringLiteral(". Verifique..."))
                                     .toStdString());
    }
    return QString::fromUtf8(arquivo.readAll());
}

void recusa_sem_certificado_transporte(const char* coluna, const QString& documento, const QString& pagina,
                                       const QString& rotulo) {
    // A column holding only spaces counts as not configured.
    if (!coluna_empresa_transporte(coluna).trimmed().isEmpty()) {
        return;
    }
    // The arg() call with three texts replaces all markers in one pass, so %1 is filled in both
    // places and a percent sign inside one of the texts is not taken for a marker.
    throw std::runtime_error(
        (QStringLiteral("Certificado Digital do %1 não Informado: o %1 assina com o seu próprio certificado, "
                        "escolhido em Configurações da Empresa, Vendas, %2, \"%3\". Verifique...")
             .arg(documento, pagina, rotulo))
            .toStdString());
}

XmlAssinadoCte assina_e_le_cte(fiscal::cte::TZxCTe& componente,
                               fiscal::cte::Conhecimento& documento) {
    // The order matters: signing writes the file, validation may leave a notice, and
    // le_arquivo_assinado then picks up both.
    componente.Conhecimentos.Assina();
    componente.Conhecimentos.Valida();
    XmlAssinadoCte r;
    r.xml = le_arquivo_assinado(componente, documento,
                                QStringLiteral("Arquivo XML do Conhecimento de Transporte"));
    // The Id is the prefix "CTe" followed by the 44-digit access key, 47 characters in all, so the
    // last 44 are the key alone.
    r.chave = QString::fromStdString(documento.CTe.infCTe.Id).right(44);
    return r;
}

}  // namespace zx::transporte
