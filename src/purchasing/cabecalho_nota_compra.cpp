/*
 * Keeps the header of a purchase invoice consistent while its codes, number, series and kind are
 * entered. A window gets one CabecalhoNotaCompra, which installs the table of coded fields from
 * membros_compra and listens to the invoice row. A code goes through its member's query, test,
 * column copies and acceptance hook, while sender and recipient take their own path through
 * aplicaPessoa. Changes of nature or kind come back as field notices and redraw tabs, boxes and
 * item fields. The free functions at the end are the window's entry points, and
 * liga_cabecalho_nota_compra must run before novo_registro_cabecalho_compra has any effect.
 */
#include "purchasing/cabecalho_nota_compra.h"
#include "purchasing/totais_nota_compra.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/codigos_cabecalho.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/ligacao_campo.h"
#include "purchasing/importacao_cte_compra.h"
#include "purchasing/importacao_nfe_compra.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/partes_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>

#include <cstring>
#include <optional>
#include <vector>

namespace zx {
// Names of this file only (the library is built in unity batches).
namespace cabecalho_compra {

using forms::coluna_linha;
using forms::LinhaCodigo;
using forms::MembroCodigo;
using Estado = db::ClientDataSet::State;

// Reads one setting from the company row as text. An absent column gives an empty string, so a
// test for equality with "2" counts it as off, while a test for difference from "1" counts it as
// on; both forms are used below.
QString coluna_empresa_compra(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// Gives an empty string when the invoice is closed or has no such column, so callers compare the
// result without a check of their own.
QString tipo_nota(db::ClientDataSet& nota) {
    const db::Field* f = nota.active() ? nota.findField("TIPO_NOTA_FISCAL") : nullptr;
    return f ? f->asString() : QString();
}

// A CFOP tells its direction by the first digit: 1, 2 and 3 are entries, so "1102" passes and
// "5102" does not. An empty code is not an entry either.
bool entrada(const QString& cfop) {
    return cfop.startsWith(QLatin1Char('1')) || cfop.startsWith(QLatin1Char('2')) || cfop.startsWith(QLatin1Char('3'));
}

// Outer joins keep a person found even without a city or a rate row for the state; those columns
// then come back null. The aliases matter, because aplicaPessoa picks the values by the names in
// kColunasPessoa, plus CIDADE for the recipient.
const char* const kSqlPessoa =
    "SELECT P.CADASTRO, P.NOME, P.CNPJ_CPF, P.IE_RG, P.FONE_01, P.ENDERECO, P.NUMERO_ENDERECO, P.BAIRRO, P.CIDADE, "
    "CI.NOME || ' - ' || CI.ESTADO AS NOME_CIDADE, CI.ESTADO, AE.CODIGO_ESTADO_IBGE, P.TIPO_FORNECEDOR, P.TIPO_TRANSPORTADORA "
    "FROM CAD_PESSOA P LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE "
    "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO AE ON AE.ESTADO = CI.ESTADO WHERE P.CADASTRO = :CADASTRO";

// Natures are kept per company, so company and code together find the row. The outer join lets a
// nature without an ICMS tax still be found, which testeNatureza needs in order to report the
// blank one.
const char* const kSqlNatureza =
    "SELECT N.CADASTRO, N.DESCRICAO, N.TIPO, N.INATIVO, N.TRIBUTO_ICMS, TI.DESCRICAO AS DESCRICAO_TRIBUTO_ICMS, "
    "N.TRIBUTO_IPI, N.TRIBUTO_PIS, N.TRIBUTO_COFINS, N.GERA_DUPLICATA, N.MOVIMENTA_ESTOQUE, N.GERA_CREDITO_DEBITO_ICMS, "
    "N.GERA_CREDITO_DEBITO_IPI, N.GERA_CREDITO_DEBITO_PIS, N.GERA_CREDITO_DEBITO_COFINS, N.GERA_CREDITO_DEBITO_SUBST_TRIB, "
    "N.USA_NOTA_FISCAL_REFERENCIADA, N.INCIDE_SUBST_TRIBUTARIA FROM CAD_NATUREZA_OPERACAO N "
    "LEFT OUTER JOIN CAD_TRIBUTO_ICMS TI ON TI.CADASTRO = N.TRIBUTO_ICMS WHERE N.EMPRESA = :EMPRESA AND N.CADASTRO = :CADASTRO";

// The sender's fields, in the order of the person query's columns.
const char* const kColunasPessoa[] = {"NOME", "CNPJ_CPF", "IE_RG", "FONE_01", "ENDERECO",
                                      "NUMERO_ENDERECO", "BAIRRO", "NOME_CIDADE", "ESTADO", "CODIGO_ESTADO_IBGE"};
// Runs parallel to kColunasPessoa: index i here receives column i there, so both must keep the
// same order and length. At index 7 CIDADE_FORNECEDOR takes NOME_CIDADE, so the sender's city is
// stored as "name - state" text and not as a code.
const char* const kCamposFornecedor[] = {"NOME_FORNECEDOR", "CNPJ_CPF_FORNECEDOR", "IE_RG_FORNECEDOR", "FONE_01_FORNECEDOR",
                                         "ENDERECO_FORNECEDOR", "NUMERO_ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR",
                                         "CIDADE_FORNECEDOR", "ESTADO_FORNECEDOR", "CODIGO_ESTADO_FORNECEDOR"};

// The four tax situations an entry nature must carry for the SPED files.
const std::pair<const char*, const char*> kSituacoesSped[] = {
    {"TRIBUTO_ICMS", "- Tributo do ICMS Configurado na CFOP;"},
    {"TRIBUTO_IPI", "- Tributo do IPI Configurado na CFOP;"},
    {"TRIBUTO_PIS", "- Tributo do PIS Configurado na CFOP;"},
    {"TRIBUTO_COFINS", "- Tributo do COFINS Configurado na CFOP;"},
};

// Answers in three ways, as the other tests here do: nullopt accepts the code, an empty string
// refuses it without a text, and any other string refuses it with that text. Inactive natures and
// those that are not entries get the silent refusal, whether typed or looked up.
std::optional<QString> testeNatureza(const LinhaCodigo& l, bool digitado, db::ClientDataSet&) {
    if (coluna_linha(l, "INATIVO") == QLatin1String("2") || !entrada(coluna_linha(l, "CADASTRO").trimmed())) {
        return QString();
    }
    // The tax situations matter to a typed code in a company that produces the SPED file. With the
    // setting at any value but "2", or the column absent, the nature is accepted here.
    if (!digitado || coluna_empresa_compra("GERA_SPED_FISCAL") != QLatin1String("2")) {
        return std::nullopt;
    }
    QString mensagem_restricoes;
    // Collects all the gaps before answering, so the user can mend the nature in one go. With ICMS
    // and IPI filled but PIS and COFINS blank, the text has two lines, one for each of the latter.
    for (const auto& [coluna, linha] : kSituacoesSped) {
        if (coluna_linha(l, coluna).trimmed().isEmpty()) {
            mensagem_restricoes += QString::fromUtf8(linha) + QStringLiteral("\r\n");
        }
    }
    if (mensagem_restricoes.isEmpty()) {
        return std::nullopt;
    }
    return mensagem_restricoes;
}

// Accepts an analytic account of expense or investment and refuses the rest, typed or looked up
// alike. The level is tested first, so a synthetic revenue account gets the message about its
// level and not the one about revenue.
std::optional<QString> testePlanoContasCompra(const LinhaCodigo& l, bool, db::ClientDataSet&) {
    const QString tipo = coluna_linha(l, "TIPO");
    const QString lancamento = coluna_linha(l, "TIPO_LANCAMENTO_FINANCEIRO");
    if (tipo == QStringLiteral("Sintético")) {
        return QStringLiteral("O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar Plano de "
                              "Contas do Nível \"Analítico\". Verifique...");
    }
    if (tipo == QStringLiteral("Analítico") &&
        (lancamento == QLatin1String("Despesa") || lancamento == QLatin1String("Investimento"))) {
        return std::nullopt;
    }
    // An analytic account whose entry type is blank or unknown falls through to the empty string:
    // it is refused, but with no text.
    return lancamento == QLatin1String("Receita")
               ? QStringLiteral("O Plano de Contas Selecionado é um Lançamento Financeiro de \"Receita\".\rSomente é Possível "
                                "Lançar Plano de Contas do Tipo \"Despesa\" ou \"Investimento\". Verifique...")
               : QString();
}

// Declared ahead because the constructor installs this list, while the list's hooks call methods
// of the complete class.
const std::vector<MembroCodigo>& membros_compra();

// The header's references by code, over the invoice row, with the sender's duplicate check.
class CabecalhoNotaCompra : public forms::CodigosCabecalho, public ui::OuvinteDados {
public:
    explicit CabecalhoNotaCompra(Tfrmmov_nota_fiscal_compra& janela)
        : forms::CodigosCabecalho(&janela, janela.nota().cdsnota_fiscal_compra,
                                  [&janela] { return janela.emEdicao() && permite_gravar_tela; },
                                  QStringLiteral("frmmov_nota_fiscal_compra")),
          compra_(janela) {
        // da() finds the header again by this name, so the two strings must stay equal.
        setObjectName(QStringLiteral("cabecalho_nota_compra"));
        instala(membros_compra());
        fonte_ = ui::FonteDados::de(registro_);
        fonte_->adiciona(this);
        // Fields are made again at each open: the number and series handlers follow them.
        registro_.afterOpen = [anterior = registro_.afterOpen, this](db::ClientDataSet& ds) {
            // The handler that was already on the dataset is kept and runs first; replacing it
            // outright would silence whoever set it.
            if (anterior) {
                anterior(ds);
            }
            ligaNumeroSerie();
        };
        // If the invoice is open by now, afterOpen will not run until the next opening, so the
        // present fields get their handlers here.
        if (registro_.active()) {
            ligaNumeroSerie();
        }
    }
    // The source holds this object as a listener and could otherwise notify it after its end.
    // fonte_ is still alive here, since members are destroyed after the destructor's body.
    ~CabecalhoNotaCompra() override { fonte_->remove(this); }

    // Returns null when no header was linked to this window. The search stays with direct
    // children, so a header belonging to a nested window is not picked up.
    static CabecalhoNotaCompra* da(Tfrmmov_nota_fiscal_compra& janela) {
        return janela.findChild<CabecalhoNotaCompra*>(QStringLiteral("cabecalho_nota_compra"), Qt::FindDirectChildrenOnly);
    }

    Tfrmmov_nota_fiscal_compra& compra() { return compra_; }

    // Reacts to changes of a single field, told apart by index, and ignores other notices and a
    // closed invoice.
    void avisoDados(ui::AvisoDados aviso, int campo) override {
        if (aviso != ui::AvisoDados::Campo || !registro_.active()) {
            return;
        }
        // Every change of the nature decides the tab of referenced documents again.
        const db::Field* n = registro_.findField("NATUREZA_OPERACAO");
        if (n && n->index() == campo) {
            mostra_aba_referenciada_compra(compra_);
        }
        // A kind an import writes (a carrier's CT-e makes a freight bill) lays the window out
        // for it at once.
        const db::Field* t = registro_.findField("TIPO_NOTA_FISCAL");
        if (t && t->index() == campo && !mudando_tipo_) {
            // Laying out a new kind can write invoice fields, which sends notices back here; the
            // flag stops a second layout from starting inside the first. It is cleared by a
            // destructor, so an exception thrown by the layout cannot leave it set and block later
            // changes.
            mudando_tipo_ = true;
            struct Fim {
                bool& b;
                ~Fim() { b = false; }
            } fim{mudando_tipo_};
            rgtipo_nota_fiscalChange(compra_);
        }
    }

    // Sender (and recipient): a typed code must be a supplier or carrier; the sender's document
    // already entered is loaded instead.
    void aplicaPessoa(bool remetente, const db::Value& codigo, bool digitado) {
        // A null code skips the query and leaves the line empty, so clearing the field and giving
        // an unknown code take the same path below: the person's columns are blanked.
        const LinhaCodigo l = codigo.isNull() ? LinhaCodigo() : forms::le_linha_codigo(kSqlPessoa, {{"CADASTRO", codigo}});
        // Lock first, then edit state, then writes: even the branches that merely clear columns
        // change the invoice.
        trava();
        edita();
        // Blanks the code together with everything copied from the person, so that no old name or
        // address stays beside an empty code. The recipient's city code is outside the parallel
        // arrays and has to be cleared by itself.
        const auto limpaPessoa = [&] {
            escreve(remetente ? "FORNECEDOR" : "DESTINATARIO", db::Value());
            for (const char* c : remetente ? kCamposFornecedor : kCamposDestinatario) {
                escreve(c, db::Value());
            }
            if (!remetente) {
                escreve("CIDADE_DESTINATARIO", db::Value());
            }
        };
        if (l.empty()) {
            limpaPessoa();
            return;
        }
        // Either role is enough: a person with TIPO_FORNECEDOR "1" and TIPO_TRANSPORTADORA "2"
        // passes. A code that was not typed skips this test. In silent mode the message is left
        // out, but the person is cleared all the same.
        if (digitado && coluna_linha(l, "TIPO_FORNECEDOR") != QLatin1String("2") &&
            coluna_linha(l, "TIPO_TRANSPORTADORA") != QLatin1String("2")) {
            if (!silencioso()) {
                mostra_mensagem(coluna_linha(l, "NOME") +
                                QStringLiteral(" não está configurado como \"Fornecedor\" ou \"Transportadora\". Verifique..."));
            }
            limpaPessoa();
            return;
        }
        const int pessoa = codigo.asInteger();
        // The check uses the number and series already on the row and comes before any column of
        // the new person is written. When it reports the document as entered, nothing more may be
        // written here, or the new sender would land on whatever row is now current.
        if (remetente && compra_.verifica_nota_ja_lancada(pessoa, registro_.fieldByName("NUMERO_NOTA_FISCAL").asInteger(),
                                                           registro_.fieldByName("SERIE_NOTA_FISCAL").asString())) {
            return;
        }
        // Asked again after the check, so the writes below do not depend on the state in which
        // that call left the row.
        edita();
        escreve(remetente ? "FORNECEDOR" : "DESTINATARIO", db::Value(pessoa));
        const char* const* campos = remetente ? kCamposFornecedor : kCamposDestinatario;
        // The bound is the length of kColunasPessoa and of both target arrays; a column added to
        // one must be added to all three and counted here.
        for (int i = 0; i < 10; ++i) {
            escreve(campos[i], l.at(QString::fromLatin1(kColunasPessoa[i])));
        }
        // The recipient keeps the city's code as well as its name; the sender has the name alone.
        if (!remetente) {
            escreve("CIDADE_DESTINATARIO", l.at(QStringLiteral("CIDADE")));
        }
    }

    // Number and series typed: kept only when no other entry holds the sender's document.
    void numeroDigitado(const QString& texto) {
        bool ok = false;
        // The leading "0" turns an empty entry into number 0 instead of an error, and "123"
        // becomes "0123", read in base ten as 123. It also refuses a sign: "-5" becomes "0-5",
        // which does not parse. Letters and values too large for an int fail as well.
        const int numero = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
        if (!ok) {
            mostra_erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto.trimmed()));
            // The edit shows the number the invoice still holds.
            if (ui::LigacaoCampo* l = ui::ligacaoDe(compra_.campo(QStringLiteral("edtnumero_nota_fiscal")))) {
                l->mostra();
            }
            // Leaves before anything is written, so the row keeps its former number and the
            // caller's remaining work is cut short.
            throw Abort();
        }
        // The typed number is checked with the sender and series on the row. If that document is
        // already entered, the number is not written to the row.
        if (!compra_.verifica_nota_ja_lancada(registro_.fieldByName("FORNECEDOR").asInteger(), numero,
                                              registro_.fieldByName("SERIE_NOTA_FISCAL").asString())) {
            edita();
            registro_.fieldByName("NUMERO_NOTA_FISCAL").setValue(numero);
        }
    }
    // Counterpart of numeroDigitado for the series, which is free text and needs no parsing.
    // Surrounding blanks are dropped before the check, so " 1 " and "1" are the same series, and
    // an empty one is stored as null.
    void serieDigitada(const QString& texto) {
        const QString serie = texto.trimmed();
        if (!compra_.verifica_nota_ja_lancada(registro_.fieldByName("FORNECEDOR").asInteger(),
                                              registro_.fieldByName("NUMERO_NOTA_FISCAL").asInteger(), serie)) {
            edita();
            registro_.fieldByName("SERIE_NOTA_FISCAL").setValue(serie.isEmpty() ? db::Value() : db::Value(serie));
        }
    }

protected:
    // The generic code handling asks for a lock through this hook; for this header it is the lock
    // of the invoice record.
    void trava() override { compra_.bloqueia_registro_nota(); }
    // Works on a value just before it is copied to its column. The near namesake
    // DESCRICAO_LANCAMENTO_FISCAL is not matched and receives the full text; other columns also
    // pass unchanged.
    db::Value ajusta(const char* destino, const db::Value& valor) const override {
        // The short text of the fiscal observation: one line of at most 100 characters.
        if (qstrcmp(destino, "DESC_LANCAMENTO_FISCAL") == 0) {
            // Breaks are turned into blanks before the cut, so the limit counts the characters
            // finally stored: a text of 130 keeps its first 100, and a shorter one stays whole.
            return db::Value(substitui_quebra_linha(valor.asString()).replace(QLatin1Char('\r'), QLatin1Char(' '))
                                 .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                 .left(100));
        }
        return valor;
    }

private:
    // Same order as kColunasPessoa. Index 7 is NOME_CIDADE_DESTINATARIO here, because
    // CIDADE_DESTINATARIO holds the code.
    static constexpr const char* kCamposDestinatario[] = {
        "NOME_DESTINATARIO",  "CNPJ_CPF_DESTINATARIO", "IE_RG_DESTINATARIO",       "FONE_01_DESTINATARIO",
        "ENDERECO_DESTINATARIO", "NUMERO_ENDERECO_DESTINATARIO", "BAIRRO_DESTINATARIO", "NOME_CIDADE_DESTINATARIO",
        "ESTADO_DESTINATARIO", "CODIGO_ESTADO_DESTINATARIO"};

    // With these handlers set, typed text reaches the row just when numeroDigitado or
    // serieDigitada writes it. A column the dataset does not have is passed over.
    void ligaNumeroSerie() {
        if (db::Field* f = registro_.findField("NUMERO_NOTA_FISCAL")) {
            f->onSetText = [this](db::Field&, const QString& texto) { numeroDigitado(texto); };
        }
        if (db::Field* f = registro_.findField("SERIE_NOTA_FISCAL")) {
            f->onSetText = [this](db::Field&, const QString& texto) { serieDigitada(texto); };
        }
    }

    Tfrmmov_nota_fiscal_compra& compra_;
    // Shared with other users of the same dataset; held so that the destructor can still take this
    // listener off.
    std::shared_ptr<ui::FonteDados> fonte_;
    // True while a change of kind is being laid out; see avisoDados.
    bool mudando_tipo_ = false;
};

// The cast is not checked at run time. It holds for the hooks below because this list is installed
// by CabecalhoNotaCompra's own constructor; installing it in another kind of header would break
// it.
CabecalhoNotaCompra& cabecalho(forms::CodigosCabecalho& c) {
    return static_cast<CabecalhoNotaCompra&>(c);
}

// Built once, at the first call, and shared by all purchase windows. For that reason the hooks
// capture nothing and receive the header they act on as a parameter.
const std::vector<MembroCodigo>& membros_compra() {
    static const std::vector<MembroCodigo> lista = [] {
        std::vector<MembroCodigo> l;
        // Reading any of them takes the invoice's lock again.
        const auto novo = [](const char* nome, const char* campo, const char* sql) {
            MembroCodigo m = MembroCodigo::de(nome, campo, sql);
            m.trava = true;
            return m;
        };
        // Catalogues where 0 is a code and a blank clears.
        const auto zero = [&novo](const char* nome, const char* campo, const char* sql, const char* descricao) {
            MembroCodigo m = novo(nome, campo, sql);
            m.zero_valido = true;
            m.branco_limpa = true;
            m.preenche = {{descricao, "DESCRICAO"}};
            return m;
        };
        // The query is empty because aplicaPessoa reads the person itself with kSqlPessoa. The
        // variable m is reused down the list, so a setting carries over until novo or zero assigns
        // a fresh member.
        MembroCodigo m = novo("fornecedor", "FORNECEDOR", "");
        m.semente = "NOME_FORNECEDOR";
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        m.papeis = forms::Fornecedores | forms::Transportadoras;
        m.proprio = [](forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado) {
            cabecalho(c).aplicaPessoa(true, codigo, digitado);
        };
        l.push_back(m);

        // Continues from the sender's member on purpose: lookup, registration form, roles and lock
        // stay the same, and what differs is replaced here.
        m.nome = "destinatario";
        m.campo = "DESTINATARIO";
        m.semente = "NOME_DESTINATARIO";
        m.proprio = [](forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado) {
            cabecalho(c).aplicaPessoa(false, codigo, digitado);
        };
        l.push_back(m);

        m = novo("natureza_operacao", "NATUREZA_OPERACAO", kSqlNatureza);
        m.largura_texto = 8;
        m.semente = "DESCRICAO_NATUREZA_OPERACAO";
        m.consulta = "frmcons_natureza_operacao";
        m.cadastro = "frmcad_natureza_operacao";
        m.preenche = {{"DESCRICAO_NATUREZA_OPERACAO", "DESCRICAO"}};
        m.teste = testeNatureza;
        // On freight bills (kind 1) and electricity bills (kind 2) the nature also supplies the
        // header's ICMS tax; for other kinds the header's tax is left as it is. Kind 2 is compared
        // as UTF-8, which an accented name needs.
        m.aceito = [](forms::CodigosCabecalho& c, const LinhaCodigo& l, bool) {
            const QString tipo = tipo_nota(c.registro());
            if (tipo == QLatin1String(kTiposNotaCompra[1]) || tipo == QString::fromUtf8(kTiposNotaCompra[2])) {
                c.escreve("TRIBUTO_ICMS", l.at(QStringLiteral("TRIBUTO_ICMS")));
                c.escreve("DESCRICAO_TRIBUTO_ICMS", l.at(QStringLiteral("DESCRICAO_TRIBUTO_ICMS")));
            }
        };
        l.push_back(m);

        // The role column is selected for the test below, which asks for it by name; NOME is what
        // gets copied to the invoice.
        m = novo("transportadora", "TRANSPORTADORA", "SELECT CADASTRO, NOME, TIPO_TRANSPORTADORA FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        m.semente = "NOME_TRANSPORTADORA";
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        m.papeis = forms::Transportadoras;
        m.preenche = {{"NOME_TRANSPORTADORA", "NOME"}};
        m.teste = [](const LinhaCodigo& r, bool digitado, db::ClientDataSet&) {
            return forms::teste_papel(r, digitado, "TIPO_TRANSPORTADORA", nullptr, " não está configurado como Transportadora. Verifique...");
        };
        l.push_back(m);

        m = novo("modelo_documento_fiscal", "MODELO_DOCUMENTO_FISCAL",
                 "SELECT CADASTRO, DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = :CADASTRO");
        m.largura_texto = 2;
        m.semente = "DESCRICAO_MODELO_DOCUMENTO";
        m.consulta = "frmcons_modelo_documento_fiscal";
        m.cadastro = "frmcad_modelo_documento_fiscal";
        m.preenche = {{"DESCRICAO_MODELO_DOCUMENTO", "DESCRICAO"}};
        // The invoice's present kind decides which models are valid, so the kind must be on the
        // row before a model is chosen. The flag is unused: typed and looked-up models meet the
        // same check.
        m.teste = [](const LinhaCodigo& r, bool, db::ClientDataSet& nota) -> std::optional<QString> {
            // The check tells the user why itself.
            if (verifica_modelo_documento(tipo_nota(nota), coluna_linha(r, "CADASTRO").trimmed(), coluna_linha(r, "DESCRICAO"))) {
                return std::nullopt;
            }
            return QString();
        };
        // Offered after a lookup only: a typed model, or one an import writes through the
        // field, never asks.
        m.aceito = [](forms::CodigosCabecalho& c, const LinhaCodigo& l, bool digitado) {
            if (c.silencioso() || digitado) {
                return;
            }
            // verifica_modelo_documento lets 57 through on freight bills alone, and 55 on neither
            // freight nor electricity bills, so the question asked here fits the kind of invoice.
            const QString modelo = coluna_linha(l, "CADASTRO").trimmed();
            if (modelo == QLatin1String("55") && mostra_confirmacao(QStringLiteral("Desejas Importar o Arquivo XML ?"))) {
                importa_xml_fornecedor_compra(cabecalho(c).compra());
            } else if (modelo == QLatin1String("57") &&
                       mostra_confirmacao(QStringLiteral("Desejas Importar o Arquivo XML da Transportadora ?"))) {
                importa_xml_transportadora_compra(cabecalho(c).compra());
            }
        };
        l.push_back(m);

        // The account and the cost centre stand in the additional data and in the freight bill's box.
        for (const char* nome : {"plano_contas", "plano_contas_conhecimento"}) {
            // The two members differ in name alone. Both write PLANO_CONTAS and its description,
            // so the invoice has one account, whichever box it is entered in.
            m = novo(nome, "PLANO_CONTAS",
                     "SELECT CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO FROM CAD_PLANO_CONTAS "
                     "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
            m.largura_texto = 15;
            m.cadastro = "frmcad_plano_contas";
            m.preenche = {{"DESCRICAO_PLANO_CONTAS", "DESCRICAO"}};
            m.teste = testePlanoContasCompra;
            l.push_back(m);
        }
        for (const char* nome : {"centro_custo", "centro_custo_conhecimento"}) {
            // As with the account, one column serves both boxes; cost centres carry no test of
            // their own.
            m = novo(nome, "CENTRO_CUSTO",
                     "SELECT CADASTRO, DESCRICAO FROM CAD_CENTRO_CUSTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
            m.cadastro = "frmcad_centro_custo";
            m.preenche = {{"DESCRICAO_CENTRO_CUSTO", "DESCRICAO"}};
            l.push_back(m);
        }

        // Code 0 has to count as a value here, since novo_registro_cabecalho_compra puts it on a
        // new invoice as the default.
        l.push_back(zero("situacao_documento_fiscal", "SITUACAO_DOCUMENTO_FISCAL",
                         "SELECT CADASTRO, DESCRICAO FROM CAD_SITUACAO_DOCUMENTO_FISCAL WHERE CADASTRO = :CADASTRO",
                         "DESCRICAO_SITUACAO_DOCUMENTO"));

        // The freight modality stands in the carrier box and in the freight bill's box.
        for (const char* nome : {"modalidade_frete", "modalidade_frete_conhecimento"}) {
            m = zero(nome, "MODALIDADE_FRETE", "SELECT CADASTRO, DESCRICAO FROM CAD_MODALIDADE_FRETE WHERE CADASTRO = :CADASTRO",
                     "DESCRICAO_MODALIDADE_FRETE");
            m.consulta = "frmcons_modalidade_frete";
            m.cadastro = "frmcad_modalidade_frete";
            l.push_back(m);
        }

        m = zero("indicador_forma_pagamento", "INDICADOR_FORMA_PAGAMENTO",
                 "SELECT CADASTRO, DESCRICAO FROM CAD_INDICADOR_FORMA_PAGAMENTO WHERE CADASTRO = :CADASTRO",
                 "DESCRICAO_INDICADOR_PAGAMENTO");
        m.semente = "DESCRICAO_INDICADOR_PAGAMENTO";
        m.consulta = "frmcons_indicador_forma_pagamento";
        m.cadastro = "frmcad_indicador_forma_pagamento";
        l.push_back(m);

        m = novo("observacao_lancamento_fiscal", "OBSERVACAO_LANCAMENTO_FISCAL",
                 "SELECT CADASTRO, DESCRICAO FROM CAD_OBSERVACAO_FISCAL WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
        m.consulta = "frmcons_observacao_lancamento_fiscal";
        m.cadastro = "frmcad_observacao_lancamento_fiscal";
        // One description fills two columns: the first gets it in full, the second gets the single
        // line that ajusta cuts to 100 characters.
        m.preenche = {{"DESCRICAO_LANCAMENTO_FISCAL", "DESCRICAO"}, {"DESC_LANCAMENTO_FISCAL", "DESCRICAO"}};
        l.push_back(m);

        // Writes the same two columns that the nature's hook fills on freight and electricity
        // bills, so the later of the two entries stands.
        m = novo("tributo_icms", "TRIBUTO_ICMS", "SELECT CADASTRO, DESCRICAO FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = :CADASTRO");
        m.largura_texto = 3;
        m.cadastro = "frmcad_tributo_icms";
        m.preenche = {{"DESCRICAO_TRIBUTO_ICMS", "DESCRICAO"}};
        l.push_back(m);
        return l;
    }();
    return lista;
}

// ---- the kinds' layout ------------------------------------------------------------------------

// Shows or hides a control with its label (the small box holding both, where it has one).
void mostra(Tfrmmov_nota_fiscal_compra& janela, const QString& nome, bool visivel) {
    // An unknown control name is skipped without notice, so a misspelt name in one of the lists
    // below shows up only as a control that does not react.
    QWidget* w = janela.campo(nome);
    if (!w) {
        return;
    }
    QWidget* pai = w->parentWidget();
    // An unnamed parent with at most two child widgets is taken for the small box around an edit
    // and its label, and is switched as a whole. With a third child, say a button, the box is left
    // alone and just the edit and its label change. A named parent is a real group and is not
    // touched here.
    if (pai && pai->objectName().isEmpty() && pai->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size() <= 2) {
        pai->setVisible(visivel);
    }
    // Switched as well as the box: a control hidden by itself would stay hidden inside a box that
    // is shown again.
    w->setVisible(visivel);
    if (QLabel* r = janela.rotulo(nome)) {
        r->setVisible(visivel);
    }
}

void mostraTodos(Tfrmmov_nota_fiscal_compra& janela, std::initializer_list<const char*> nomes, bool visivel) {
    for (const char* n : nomes) {
        mostra(janela, QString::fromLatin1(n), visivel);
    }
}

// Binds the key edit at the top to another column of the invoice (a service shows its
// description there), with that column's format.
void religa(Tfrmmov_nota_fiscal_compra& janela, const QString& edit, const char* coluna, const QString& legenda,
            const QString& mascara) {
    // Does nothing if the control does not exist or is not a line edit.
    auto* e = qobject_cast<QLineEdit*>(janela.campo(edit));
    if (!e) {
        return;
    }
    ui::LigacaoCampo* atual = ui::ligacaoDe(e);
    // An edit already bound to the wanted column keeps its binding, so laying out the same kind
    // again does not rebuild it.
    if (!atual || atual->campo() == nullptr || atual->campo()->fieldName() != coluna) {
        // The old binding goes before the new one is made, so that two columns are not tied to one
        // edit; deleting null is harmless. The mask is cleared too, or that of the access key
        // would still shape what is typed as a service description.
        delete atual;
        e->setInputMask(QString());
        ui::ligaEdit(e, janela.nota().cdsnota_fiscal_compra, coluna, {{}, {}, mascara});
    }
    // The caption is set even when the binding was kept.
    if (QLabel* r = janela.rotulo(edit)) {
        r->setText(legenda);
    }
}

// The access key: eleven groups of four digits.
const QString kMascaraChave = QStringLiteral("#### #### #### #### #### #### #### #### #### #### ####");

// The item panel's fields the kinds and the company's switches show or hide.
const std::initializer_list<const char*> kItensImpostos = {
    "edtvalor_substituicao_tributaria_item", "edtpercentual_reducao_bc_icms", "edtaliquota_icms_item", "edtbase_icms_item",
    "edtvalor_icms_item", "edtclassificacao_fiscal", "edtaliquota_ipi", "edtbase_ipi_item", "edtvalor_ipi_item"};
// Item fields hidden when the company's GERA_SPED_FISCAL is "1". The ICMS base reduction is in
// kItensImpostos as well, so the order in which the two lists are applied matters.
const std::initializer_list<const char*> kItensSped = {
    "edtpercentual_reducao_bc_icms", "edtmva_st", "edtaliquota_subst_tributaria", "edtbase_substituicao_tributaria_item",
    "edttributo_icms_item", "sbtributo_icms_item", "edtdescricao_tributo_icms_item", "edttributo_ipi", "sbtributo_ipi",
    "edtdescricao_tributo_ipi", "cbindicador_periodo_apuracao_ipi"};
// Hidden for services. Together with kItensImpostos it covers all of kItensSped and the lot, so
// whatever the company's switches showed before is hidden again.
const std::initializer_list<const char*> kItensServico = {
    "edtlote", "edtmva_st", "edtaliquota_subst_tributaria", "edtbase_substituicao_tributaria_item", "edttributo_icms_item",
    "sbtributo_icms_item", "edtdescricao_tributo_icms_item", "edttributo_ipi", "sbtributo_ipi", "edtdescricao_tributo_ipi",
    "cbindicador_periodo_apuracao_ipi"};

// Sets the model and its description straight on the row, past the member's test and hook, so no
// import question comes up. An empty code, or one not in the catalogue, clears both columns. The
// row must accept writes; rgtipo_nota_fiscalChange calls this while inserting.
void modeloDaNota(Tfrmmov_nota_fiscal_compra& janela, const QString& modelo) {
    db::ClientDataSet& n = janela.nota().cdsnota_fiscal_compra;
    const LinhaCodigo l = modelo.isEmpty() ? LinhaCodigo()
                                           : forms::le_linha_codigo("SELECT CADASTRO, DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL "
                                                                    "WHERE CADASTRO = :CADASTRO",
                                                                    {{"CADASTRO", db::Value(modelo)}});
    n.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(l.empty() ? db::Value() : l.at(QStringLiteral("CADASTRO")));
    n.fieldByName("DESCRICAO_MODELO_DOCUMENTO").setValue(l.empty() ? db::Value() : l.at(QStringLiteral("DESCRICAO")));
}

}  // namespace cabecalho_compra
using namespace cabecalho_compra;

// ---- entry points -----------------------------------------------------------------------------

void liga_cabecalho_nota_compra(Tfrmmov_nota_fiscal_compra& janela) {
    // The window is the parent and owns the header, which da() finds later. Call this once per
    // window, as another call would add a second listener under the same name.
    new CabecalhoNotaCompra(janela);
}

// Electricity bills take model 06, freight bills take a model from the list, and other kinds take
// whatever belongs to neither. It shows its own message on refusal, so callers must not add
// another; the description serves that message alone.
bool verifica_modelo_documento(const QString& tipo_nota, const QString& modelo, const QString& descricao) {
    // Codes are compared as text, so the leading zero counts: "07" is found and "7" is not.
    static const QStringList frete{QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("8B"),
                                   QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"),
                                   QStringLiteral("26"), QStringLiteral("27"), QStringLiteral("57")};
    const QString invalido = QStringLiteral("Modelo do Documento Fiscal Inválido.\r\n\n");
    if (tipo_nota == QString::fromUtf8(kTiposNotaCompra[2])) {
        if (modelo == QLatin1String("06")) {
            return true;
        }
        mostra_mensagem(invalido + QStringLiteral("Para as Notas Fiscais de Energia Elétrica, utilize o Modelo \"06 - NOTA "
                                                  "FISCAL/CONTA DE ENERGIA ELETRICA\""));
        return false;
    }
    if (tipo_nota == QLatin1String(kTiposNotaCompra[1])) {
        if (frete.contains(modelo)) {
            return true;
        }
        mostra_mensagem(invalido +
                        QStringLiteral("Para as Notas Fiscais de Conhecimento de Frete, Utilize um dos Modelos Abaixo:\r\n\n"
                                       "07 - NOTA FISCAL DE SERVICO DE TRANSPORTE\r\n"
                                       "08 - CONHECIMENTO DE TRANSPORTE RODOVIARIO DE CARGAS\r\n"
                                       "8B - CONHECIMENTO DE TRANSPORTE DE CARGAS AVULSO\r\n"
                                       "09 - CONHECIMENTO DE TRANSPORTE AQUAVIARIO DE CARGAS\r\n"
                                       "10 - CONHECIMENTO AEREO\r\n"
                                       "11 - CONHECIMENTO DE TRANSPORTE FERROVIARIO DE CARGAS\r\n"
                                       "26 - CONHECIMENTO DE TRANSPORTE MULTIMODAL DE CARGAS\r\n"
                                       "27 - NOTA FISCAL DE TRANSPORTE FERROVIARIO DE CARGA\r\n"
                                       "57 - CONHECIMENTO DE TRANSPORTE ELETRONICO - CT-E"));
        return false;
    }
    // Finds the kind that owns the model. On an ordinary invoice "06" gives electricity and is
    // refused, "57" gives freight and is refused, while "55" or an empty model gives no owner and
    // is accepted.
    const QString proprio = modelo == QLatin1String("06") ? QStringLiteral("Energia Elétrica")
                            : frete.contains(modelo)      ? QStringLiteral("Conhecimento de Frete")
                                                          : QString();
    if (proprio.isEmpty()) {
        return true;
    }
    mostra_mensagem(invalido + QStringLiteral("O Modelo do Documento Fiscal \"") + modelo + QStringLiteral(" - ") + descricao +
                    QStringLiteral("\"\rSomente é Usando para as Notas Fiscais de ") + proprio + QStringLiteral(". Verifique..."));
    return false;
}

void mostra_aba_referenciada_compra(Tfrmmov_nota_fiscal_compra& janela) {
    db::ClientDataSet& n = janela.nota().cdsnota_fiscal_compra;
    // An invoice being inserted may not count as a row yet, hence the test of the state beside
    // isEmpty(). With no row at all the nature counts as blank.
    const bool linha = n.active() && (!n.isEmpty() || n.state() == Estado::Insert);
    const QString natureza = linha ? n.fieldByName("NATUREZA_OPERACAO").asString().trimmed() : QString();
    LinhaCodigo l;
    // A blank nature skips the query and leaves the line empty, which hides the tab.
    if (!natureza.isEmpty()) {
        l = forms::le_linha_codigo("SELECT USA_NOTA_FISCAL_REFERENCIADA FROM CAD_NATUREZA_OPERACAO "
                                   "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                                   {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(natureza)}});
    }
    janela.mostraAba(Tfrmmov_nota_fiscal_compra::Aba::Referenciada,
                     coluna_linha(l, "USA_NOTA_FISCAL_REFERENCIADA") == QLatin1String("2"));
}

// Lays out the window for the kind held on the row. The window moves from one kind to another, so
// the common layout is first restored in full, and then the nature, the company's switches and the
// kind take away or swap their parts. Changing that order would leave traces of the former kind or
// show fields that a switch should hide.
void rgtipo_nota_fiscalChange(Tfrmmov_nota_fiscal_compra& janela) {
    using Aba = Tfrmmov_nota_fiscal_compra::Aba;
    db::ClientDataSet& n = janela.nota().cdsnota_fiscal_compra;
    const QString tipo = tipo_nota(n);
    // 1. The common layout.
    mostraTodos(janela, {"edtmodelo_documento_fiscal", "sbmodelo_documento_fiscal", "edtdescricao_modelo_documento"}, true);
    // The tax box follows the kind (a service relabels and rebinds it).
    caixa_imposto_por_tipo_compra(janela);
    // Ties the edit back to the access key in case the window last showed a service, which uses it
    // for its description.
    religa(janela, QStringLiteral("edtidentificacao_arquivo_xml"), "IDENTIFICACAO_ARQUIVO_XML",
           QStringLiteral("Informe a chave de acesso da NF-e"), kMascaraChave);
    mostraTodos(janela, {"btnselecionar_arquivo_xml", "btnexcluir_arquivo_xml"}, true);
    // Must come before the company's switches: with GERA_SPED_FISCAL at "1", the ICMS base
    // reduction is shown here and then hidden with kItensSped.
    mostraTodos(janela, kItensImpostos, true);
    for (const char* g : {"gbcalculo_imposto", "gbtransportadora", "gbdados_adicionais"}) {
        if (QWidget* w = janela.campo(QString::fromLatin1(g))) {
            w->setVisible(true);
        }
    }
    if (QWidget* w = janela.campo(QStringLiteral("gbconhecimento_frete"))) {
        w->setVisible(false);
    }
    janela.mostraAba(Aba::Itens, true);
    // 2. The nature decides the referenced documents' tab.
    mostra_aba_referenciada_compra(janela);
    // 3. The company's switches.
    mostraTodos(janela, kItensSped, coluna_empresa_compra("GERA_SPED_FISCAL") != QLatin1String("1"));
    // The lot appears just when its switch is "2", whereas the SPED fields above vanish just at
    // "1". If both columns were absent, the SPED fields would show and the lot would not.
    mostra(janela, QStringLiteral("edtlote"), coluna_empresa_compra("UTILIZA_LOTE_ITEM_NOTA_COMPRA") == QLatin1String("2"));
    // 4. The kind's own layout.
    const bool inserindo = n.active() && n.state() == Estado::Insert;
    // Electricity bills (kind 2) have no branch below: they keep the common layout, and their
    // model is left as it is.
    if (tipo == QLatin1String(kTiposNotaCompra[0])) {
        if (inserindo) {
            modeloDaNota(janela, QString());
        }
    } else if (tipo == QLatin1String(kTiposNotaCompra[1])) {
        for (const char* g : {"gbcalculo_imposto", "gbtransportadora", "gbdados_adicionais"}) {
            if (QWidget* w = janela.campo(QString::fromLatin1(g))) {
                w->setVisible(false);
            }
        }
        // Takes the place of the boxes just hidden, with its own edits for account, cost centre
        // and freight modality, which write the same columns.
        if (QWidget* w = janela.campo(QStringLiteral("gbconhecimento_frete"))) {
            w->setVisible(true);
        }
        janela.mostraAba(Aba::Itens, false);
        if (inserindo) {
            // Model 57 is in the list that verifica_modelo_documento accepts for freight bills, so
            // the preset agrees with the later check.
            modeloDaNota(janela, QStringLiteral("57"));
        }
    } else if (tipo == QString::fromUtf8(kTiposNotaCompra[3])) {
        mostraTodos(janela, {"edtmodelo_documento_fiscal", "sbmodelo_documento_fiscal", "edtdescricao_modelo_documento"}, false);
        if (QWidget* w = janela.campo(QStringLiteral("gbtransportadora"))) {
            w->setVisible(false);
        }
        // The same edit now holds the service's description, with no mask so that free text fits;
        // the two file buttons belong to the access key and go away with it.
        religa(janela, QStringLiteral("edtidentificacao_arquivo_xml"), "DESCRICAO_SERVICO",
               QStringLiteral("Descrição do Serviço"), QString());
        mostraTodos(janela, {"btnselecionar_arquivo_xml", "btnexcluir_arquivo_xml"}, false);
        mostraTodos(janela, kItensImpostos, false);
        mostraTodos(janela, kItensServico, false);
    }
}

// Fills the defaults of a new invoice through the same path as codes entered by the user, and does
// nothing if the window has no linked header.
void novo_registro_cabecalho_compra(Tfrmmov_nota_fiscal_compra& janela) {
    CabecalhoNotaCompra* c = CabecalhoNotaCompra::da(janela);
    if (!c) {
        return;
    }
    // The company's nature passes the typed rule, messages included.
    if (const MembroCodigo* m = c->membro(QStringLiteral("natureza_operacao"))) {
        // With no default CFOP in the company row a null is applied, which is how an empty nature
        // is passed. As the code counts as typed, testeNatureza also looks at its tax situations
        // when the company produces the SPED file.
        const QString cfop = coluna_empresa_compra("CFOP_COMPRA_INTERNA").trimmed();
        c->aplica(*m, cfop.isEmpty() ? db::Value() : db::Value(cfop), true);
    }
    // The value is the number 0, a real code in this catalogue, and not a blank, which would clear
    // the field.
    c->aplicaPadrao(QStringLiteral("situacao_documento_fiscal"), db::Value(0));
}

// Reached from the document model's hook, once the user confirms the import offered for model 55.
void importa_xml_fornecedor_compra(Tfrmmov_nota_fiscal_compra& janela) {
    importa_xml_nfe(janela, QString());
}

// The same for model 57, the carrier's electronic freight document.
void importa_xml_transportadora_compra(Tfrmmov_nota_fiscal_compra& janela) {
    importa_xml_cte(janela, QString());
}

}  // namespace zx
