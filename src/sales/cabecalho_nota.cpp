/*
 * Brings the codes of the invoice header into the header record and fills in the fields that
 * depend on them. A table of members tells the base class, for each code, how it is read,
 * searched, registered and tested. Customer, first nature, carrier and referenced model have wider
 * effects, and their entries call routines of their own. Lookup windows are driven through shared
 * globals, set just before the window opens and read right after it closes. The object also
 * listens to the record's notices to keep descriptions and plate controls in step with the current
 * row.
 */
#include "sales/cabecalho_nota.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/estado_consulta.h"
#include "forms/membro_plano_contas.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/referencias_nota.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace zx {
// Names of this file only (the library is built in unity batches).
namespace cabecalho {

using LinhaCabecalho = std::map<QString, db::Value>;

// Used on empty rows as well: the routines below take an empty text as a record that was not
// found.
QString coluna(const LinhaCabecalho& l, const char* nome) {
    return forms::coluna_linha(l, nome);
}

// A column the company table lacks reads as empty, so an option stored in it counts as not set.
QString coluna_empresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// Reads a carrier (TR) together with the re-dispatch carrier it names (RD). The outer joins keep
// the carrier's row when it has no city or no re-dispatch. The aliases must match kColunasPessoa
// and kColunasRedespacho, since the values are picked from the row by those names.
const char* const kSqlTransportadora =
    "SELECT TR.CADASTRO, TR.NOME, TR.ENDERECO, TR.NUMERO_ENDERECO, TR.BAIRRO, TR.CEP, TR.CIDADE, CI.NOME NOME_CIDADE, "
    "CI.ESTADO, TR.CNPJ_CPF, TR.IE_RG, TR.TIPO_TRANSPORTADORA, TR.FONE_01, TR.TRA_REDESPACHO, RD.NOME NOME_REDESPACHO, "
    "RD.ENDERECO ENDERECO_REDESPACHO, RD.NUMERO_ENDERECO NUMERO_ENDERECO_REDESPACHO, RD.BAIRRO BAIRRO_REDESPACHO, "
    "RD.CEP CEP_REDESPACHO, RD.CIDADE CIDADE_REDESPACHO, RCI.NOME NOME_CIDADE_REDESPACHO, RCI.ESTADO ESTADO_REDESPACHO, "
    "RD.CNPJ_CPF CNPJ_CPF_REDESPACHO, RD.IE_RG IE_RG_REDESPACHO "
    "FROM CAD_PESSOA TR LEFT OUTER JOIN CAD_PESSOA RD ON RD.CADASTRO = TR.TRA_REDESPACHO "
    "LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = TR.CIDADE LEFT OUTER JOIN CAD_CIDADE RCI ON RCI.CADASTRO = RD.CIDADE "
    "WHERE TR.CADASTRO = :CADASTRO";

// The outer join lets a nature without legislation still return its row, with the legislation
// columns null.
const char* const kSqlNatureza01 =
    "SELECT N.CADASTRO, N.DESCRICAO, N.DESCRICAO_NOTA_FISCAL, N.TIPO, N.LEGISLACAO, LE.DESCRICAO DESCRICAO_LEGISLACAO, "
    "N.DEVOLUCAO, N.MOVIMENTA_ESTOQUE, N.UTILIZA_IMPOSTO_MANUAL FROM CAD_NATUREZA_OPERACAO N "
    "LEFT OUTER JOIN CAD_LEGISLACAO LE ON LE.EMPRESA = N.EMPRESA AND LE.CADASTRO = N.LEGISLACAO "
    "WHERE N.EMPRESA = :EMPRESA AND N.CADASTRO = :CADASTRO";

// The carrier's block and the re-dispatch block, in the order of the carrier query's columns.
const char* const kCamposTransportadora[] = {"NOME_TRANSPORTADORA", "ENDERECO_TRANSPORTADORA", "NUMERO_ENDERECO_TRANSPORTADORA",
                                             "BAIRRO_TRANSPORTADORA", "CEP_TRANSPORTADORA", "CIDADE_TRANSPORTADORA",
                                             "NOME_CIDADE_TRANSPORTADORA", "ESTADO_TRANSPORTADORA", "CNPJ_CPF_TRANSPORTADORA",
                                             "IE_RG_TRANSPORTADORA"};
// Written from two sources: from kColunasRedespacho when the main carrier names a re-dispatch, and
// from kColunasPessoa when the re-dispatch code is entered by itself. Both are paired with this
// list by index.
const char* const kCamposRedespacho[] = {"NOME_TRANSP_REDESPACHO", "ENDERECO_TRANSP_REDESPACHO", "NUMERO_ENDERECO_TRANSP_REDESP",
                                         "BAIRRO_TRANSP_REDESPACHO", "CEP_TRANSP_REDESPACHO", "CIDADE_TRANSP_REDESPACHO",
                                         "NOME_CIDADE_TRANSP_REDESPACHO", "ESTADO_TRANSP_REDESPACHO", "CNPJ_CPF_TRANSP_REDESPACHO",
                                         "IE_RG_TRANSP_REDESPACHO"};
// Entry i goes into entry i of the field lists. The loops run to a fixed 10, so an entry added or
// moved here needs the same change in the paired lists and in the loops.
const char* const kColunasPessoa[] = {"NOME", "ENDERECO", "NUMERO_ENDERECO", "BAIRRO", "CEP",
                                      "CIDADE", "NOME_CIDADE", "ESTADO", "CNPJ_CPF", "IE_RG"};
const char* const kColunasRedespacho[] = {"NOME_REDESPACHO", "ENDERECO_REDESPACHO", "NUMERO_ENDERECO_REDESPACHO",
                                          "BAIRRO_REDESPACHO", "CEP_REDESPACHO", "CIDADE_REDESPACHO",
                                          "NOME_CIDADE_REDESPACHO", "ESTADO_REDESPACHO", "CNPJ_CPF_REDESPACHO",
                                          "IE_RG_REDESPACHO"};
// Paired by index with kColunasNatureza in a loop of 5. The last pair puts the text of the
// nature's legislation into OBSERVACAO_LEGISLACAO.
const char* const kCamposNatureza[] = {"NATUREZA_OPERACAO_01", "DESCRICAO_NATUREZA_OPERACAO_01", "DESCRICAO_NATUREZA_NOTA_01",
                                       "LEGISLACAO", "OBSERVACAO_LEGISLACAO"};
const char* const kColunasNatureza[] = {"CADASTRO", "DESCRICAO", "DESCRICAO_NOTA_FISCAL", "LEGISLACAO", "DESCRICAO_LEGISLACAO"};

using forms::Clientes;
using forms::Convenios;
using forms::Fornecedores;
using forms::Transportadoras;
using forms::Vendedores;

// A sale takes revenue; an entry note expense or investment.
std::optional<QString> testePlanoContas(const LinhaCabecalho& l, bool, db::ClientDataSet& nota) {
    // A member's test answers in three ways: nullopt accepts the code, a text refuses it with that
    // message, and an empty text refuses it without one. The value "2" marks an entry note and is
    // written by aplicaNatureza01, so the nature decides which accounts pass here.
    if (nota.fieldByName("NOTA_FISCAL_ENTRADA").asString() != QLatin1String("2")) {
        return forms::teste_plano_receita(l);
    }
    const QString tipo = coluna(l, "TIPO");
    const QString lancamento = coluna(l, "TIPO_LANCAMENTO_FINANCEIRO");
    if (tipo == QStringLiteral("Analítico") &&
        (lancamento == QLatin1String("Despesa") || lancamento == QLatin1String("Investimento"))) {
        return std::nullopt;
    }
    // The level is tested before the kind of entry, so a "Sintético" account of "Receita" gets the
    // message about its level.
    if (tipo == QStringLiteral("Sintético")) {
        return QStringLiteral("O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar Plano de "
                              "Contas do Nível \"Analítico\". Verifique...");
    }
    // An "Analítico" account with no known kind of entry ends here too and is refused without a
    // message.
    return lancamento == QLatin1String("Receita")
               ? QStringLiteral("O Plano de Contas Selecionado é um Lançamento Financeiro de \"Receita\".\rSomente é Possível "
                                "Lançar Plano de Contas do Tipo \"Despesa\" ou \"Investimento\". Verifique...")
               : QString();
}

}  // namespace cabecalho
using namespace cabecalho;

namespace cabecalho {
// Declared ahead because the constructor installs the table, which stands at the end of the file.
const std::vector<CabecalhoNota::Membro>& membros();
}  // namespace cabecalho

CabecalhoNota::CabecalhoNota(ui::Janela* janela, NotaFiscalVenda& nf, std::function<bool()> editavel)
    : forms::CodigosCabecalho(janela, nf.cdsnota_fiscal_venda, std::move(editavel), QStringLiteral("frmmov_nota_fiscal_venda")),
      nf_(nf) {
    // Created before the members are installed, since the entry for the referenced model passes
    // its code on to this object.
    referencias_ = new ReferenciasNota(janela_, nf_, editavel_);
    instala(membros());
    // A window may lack either memo, and a missing one is skipped. The filter gives those present
    // their F4 key.
    for (const char* nome : {"mmobservacao_extra", "meobservacao_extra"}) {
        if (auto* memo = janela_->findChild<QPlainTextEdit*>(QString::fromLatin1(nome))) {
            memo->installEventFilter(this);
        }
    }
    fonte_ = ui::FonteDados::de(nf_.cdsnota_fiscal_venda);
    // Pairs with the removal in the destructor.
    fonte_->adiciona(this);
    for (const char* nome : {"sbplaca_transportadora", "sbplaca", "sbplaca_reboque_transportadora", "sbplaca_reboque"}) {
        // The word "reboque" in the button's name selects the trailer's plate:
        // "sbplaca_reboque_transportadora" asks for the trailer, "sbplaca_transportadora" for the
        // truck.
        const bool reboque = std::strstr(nome, "reboque") != nullptr;
        if (auto* b = janela_->findChild<QToolButton*>(QString::fromLatin1(nome))) {
            connect(b, &QToolButton::clicked, this, [this, reboque] { ui::Janela::executa([this, reboque] { consultaPlaca(reboque); }); });
        }
    }
}

// Ends the notices before the object goes, so that avisoDados is not called on a destroyed one.
CabecalhoNota::~CabecalhoNota() {
    fonte_->remove(this);
}

// A change of a single field matters here just when it is the customer's state, which decides
// whether plates apply. A new record is passed over, and the remaining notices refresh both the
// descriptions and the plate controls.
void CabecalhoNota::avisoDados(ui::AvisoDados aviso, int campo) {
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    // Stays null while the record set is closed, so the field lookup is not tried on it.
    const db::Field* estado = n.active() ? n.findField("ESTADO_CLIENTE") : nullptr;
    if (aviso == ui::AvisoDados::Campo) {
        if (estado && estado->index() == campo) {
            habilitaPlacas();
        }
        return;
    }
    if (aviso != ui::AvisoDados::NovoRegistro) {
        // The window's boxes of names the row does not keep are shown again after its own controls.
        mostraDescricoes();
        habilitaPlacas();
    }
}

void CabecalhoNota::habilitaPlacas() {
    // Plates go with an operation inside the company's state or abroad only.
    const db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    // A first row still being inserted counts as a row although the set may report itself empty.
    // Without a row the controls are disabled and placas_aplicaveis is not asked.
    const bool linha = n.active() && (!n.isEmpty() || n.state() == db::ClientDataSet::State::Insert);
    const bool sim = linha && nf_.placas_aplicaveis();
    for (const char* nome : {"edtplaca", "edtuf_placa", "edtplaca_reboque", "edtuf_placa_reboque", "sbplaca", "sbplaca_reboque",
                             "sbplaca_transportadora", "sbplaca_reboque_transportadora"}) {
        if (auto* w = janela_->findChild<QWidget*>(QString::fromLatin1(nome))) {
            w->setEnabled(sim);
        }
    }
}

// Looks at the window's direct children and returns null when none of them is a header object, so
// callers have to test the result.
CabecalhoNota* CabecalhoNota::da(QObject* janela) {
    for (QObject* o : janela->children()) {
        if (auto* c = dynamic_cast<CabecalhoNota*>(o)) {
            return c;
        }
    }
    return nullptr;
}

void CabecalhoNota::antesCadastro(const Membro& m) {
    // A registration opened by F3 opens on a new record (the customer's on the invoice's customer),
    // never on its lookup, whatever a window opened from the menu left in the flag that asks for it.
    mostra_botao_novo_consulta = false;
    // For other members cliente_selecionado keeps its value. A negative customer code is handed
    // over as 0.
    if (m.papeis && qstrcmp(m.campo, "CLIENTE") == 0) {
        cliente_selecionado = std::max(0, nf_.cdsnota_fiscal_venda.fieldByName("CLIENTE").asInteger());
    }
}

void CabecalhoNota::depoisCadastro(const Membro& m) {
    // What was changed in the registration reaches the header.
    const int codigo = nf_.cdsnota_fiscal_venda.fieldByName("CLIENTE").asInteger();
    // The customer is loaded again under the code it already has, which refreshes the copies of
    // name, address and the like kept in the header. With no customer there is nothing to refresh.
    if (qstrcmp(m.campo, "CLIENTE") == 0 && codigo > 0) {
        aplicaCliente(codigo);
    }
}

// Asks the window for the lock on the invoice, which throws when another workstation holds it.
// Callers run it before edita so that a refusal leaves the record untouched. Without a hook it
// does nothing.
void CabecalhoNota::trava() {
    if (nf_.bloqueia_registro_nota_fiscal_venda) {
        nf_.bloqueia_registro_nota_fiscal_venda();
    }
}

db::Value CabecalhoNota::valorLimpo(const char* destino) const {
    // A commission left empty is no commission.
    return qstrcmp(destino, "PERCENTUAL_COMISSAO") == 0 ? db::Value(0.0) : db::Value();
}

// Rounds the commission to two decimals, halves away from zero: 3.456 becomes 345.6, then 346,
// then 3.46. Other fields pass unchanged.
db::Value CabecalhoNota::ajusta(const char* destino, const db::Value& valor) const {
    if (qstrcmp(destino, "PERCENTUAL_COMISSAO") == 0) {
        return db::Value(std::round(valor.asDouble() * 100.0) / 100.0);
    }
    return valor;
}

// Takes F4 in the extra-notes memos. All other events return false and reach the memo as usual.
bool CabecalhoNota::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && qobject_cast<QPlainTextEdit*>(alvo) &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F4) {
        ui::Janela::executa([this] { acrescentaLegislacao(); });
        return true;
    }
    return false;
}

// Appends the text of a chosen legislation to the extra notes. A missing editavel_ hook counts as
// editable, as it does in consultaPlaca.
void CabecalhoNota::acrescentaLegislacao() {
    if (editavel_ && !editavel_()) {
        return;
    }
    texto_retorno.clear();
    codigo_retorno = 0;
    filtro_relatorio = QStringLiteral("Venda");
    abreTela(QStringLiteral("frmcons_legislacao"), janela_);
    // Cleared at once so that the next window to read this shared filter does not inherit "Venda".
    filtro_relatorio.clear();
    titulo_tela_atual = janela_->windowTitle();
    if (codigo_retorno == 0) {
        return;
    }
    const LinhaCabecalho l = le_linha_nota("SELECT DESCRICAO FROM CAD_LEGISLACAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                                           {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(codigo_retorno)}});
    if (l.empty()) {
        return;
    }
    edita();
    db::Field& extra = nf_.cdsnota_fiscal_venda.fieldByName("OBSERVACAO_EXTRA");
    // The text goes after what is already there and ends with a carriage return, so pressing F4
    // repeatedly puts each legislation on a line of its own.
    extra.setAsString(extra.asString() + coluna(l, "DESCRICAO") + QLatin1Char('\r'));
}

// ---- customer ---------------------------------------------------------------------------------

void CabecalhoNota::aplicaCliente(int codigo) {
    nf_.carrega_cliente(QString::number(codigo));
}

// ---- first operation nature -------------------------------------------------------------------

QTabWidget* CabecalhoNota::paginas() const {
    // The tab control is recognised by the caption of one of its pages, as the window may hold
    // several. Captions are used instead of positions because aplicaNatureza01 moves the pages
    // around.
    for (auto* t : janela_->findChildren<QTabWidget*>()) {
        for (int i = 0; i < t->count(); ++i) {
            if (t->tabText(i).trimmed() == QLatin1String("Nota Fiscal Referenciada")) {
                return t;
            }
        }
    }
    return nullptr;
}

// Gives the present position of a page, or -1 when there is no such caption or no tab control. A
// position kept from before a moveTab may point to another page.
int CabecalhoNota::pagina(const QString& legenda) const {
    QTabWidget* t = paginas();
    for (int i = 0; t && i < t->count(); ++i) {
        if (t->tabText(i).trimmed() == legenda.trimmed()) {
            return i;
        }
    }
    return -1;
}

namespace {

// Digits typed without the dots of the code's "#.###.##" mask, laid into it: "5102" is
// "5.102", "510201" is "5.102.01". Anything else stays as typed.
QString natureza_na_mascara(const QString& texto) {
    const QString t = texto.trimmed();
    // Four to six digits are accepted. A code that already has its dots fails the digit test and
    // comes back as typed, as does a short one such as "51".
    if (t.size() < 4 || t.size() > 6 || std::any_of(t.begin(), t.end(), [](QChar c) { return !c.isDigit(); })) {
        return t;
    }
    QString codigo = t.left(1) + QLatin1Char('.') + t.mid(1, 3);
    if (t.size() > 4) {
        codigo += QLatin1Char('.') + t.mid(4);
    }
    return codigo;
}

}  // namespace

// Reads the nature, takes the lock, checks the nature against the customer's state and fills the
// header, or clears its five fields when the code is empty, unknown or refused. An accepted nature
// also sets the entry flag, may renew the nature of the lines, and arranges the tabs. The flag
// digitado tells typing from other sources and affects the second reading and the page shown.
void CabecalhoNota::aplicaNatureza01(const db::Value& codigo, bool digitado) {
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    LinhaCabecalho l;
    if (!codigo.isNull() && !codigo.asString().trimmed().isEmpty()) {
        l = le_linha_nota(kSqlNatureza01, {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", codigo}});
        // A code stored as typed wins; else the typed digits are read in the mask's form.
        const QString mascarado = natureza_na_mascara(codigo.asString());
        // Typing "5102" first looks for "5102" and, if there is none, for "5.102". When the mask
        // changes nothing the query is not repeated.
        if (digitado && coluna(l, "CADASTRO").trimmed().isEmpty() && mascarado != codigo.asString().trimmed()) {
            l = le_linha_nota(kSqlNatureza01, {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(mascarado)}});
        }
    }
    // The lock comes before the edit state: if it throws, no field has been changed.
    trava();
    edita();
    const QString cadastro = coluna(l, "CADASTRO").trimmed();
    // The check runs just for a nature that was found, and it shows its own message when it
    // refuses.
    const bool aceita = !cadastro.isEmpty() && valida_natureza_operacao_estado_cliente(cadastro, n);
    for (int i = 0; i < 5; ++i) {
        escreve(kCamposNatureza[i], aceita ? l[QString::fromLatin1(kColunasNatureza[i])] : db::Value());
    }
    QTabWidget* abas = paginas();
    if (aceita) {
        // A nature of any kind other than "Entrada" gives "1". testePlanoContas reads this flag to
        // choose between revenue and expense accounts.
        n.fieldByName("NOTA_FISCAL_ENTRADA").setAsString(coluna(l, "TIPO") == QLatin1String("Entrada") ? QStringLiteral("2")
                                                                                                          : QStringLiteral("1"));
        db::ClientDataSet& it = nf_.cdsit_nota_venda_produto;
        // The lines follow the header's nature when the company's option is "2" and there are
        // lines to change.
        if (coluna_empresa("ALTERA_CFOP_ITENS_NFE") == QLatin1String("2") && it.active() && !it.isEmpty()) {
            // The header stays in edit while every line is posted again under the new nature.
            struct Bandeira {
                bool& b;
                ~Bandeira() { b = false; }
            } bandeira{nf_.atualizando_natureza_itens};
            nf_.atualizando_natureza_itens = true;
            for (it.first(); !it.eof(); it.next()) {
                it.edit();
                it.fieldByName("NATUREZA_OPERACAO").setValue(l[QStringLiteral("CADASTRO")]);
                // (the line's description of its nature is shown, not stored)
                if (db::Field* f = it.findField("DESCRICAO_NATUREZA_OPERACAO")) {
                    f->setValue(l[QStringLiteral("DESCRICAO")]);
                }
                it.post();
            }
            it.first();
            // Asks for the edit state again before the header is written below, whatever posting
            // the lines did to it.
            edita();
        }
        const bool devolucao = coluna(l, "DEVOLUCAO") == QLatin1String("2");
        const int referenciada = pagina(QStringLiteral("Nota Fiscal Referenciada"));
        if (!devolucao) {
            // Just a purpose of "Devolução" goes back to "Normal"; any other purpose keeps its
            // value.
            if (n.fieldByName("FINALIDADE_EMISSAO_NFE").asString() == QStringLiteral("Devolução")) {
                n.fieldByName("FINALIDADE_EMISSAO_NFE").setAsString(QStringLiteral("Normal"));
            }
            if (abas && referenciada >= 0) {
                // The referenced invoices matter less without a return, so their page goes to
                // index 4. A return brings it to index 1, right after the first page. The page
                // moves along with its tab.
                abas->tabBar()->moveTab(referenciada, 4);
            }
        } else {
            n.fieldByName("FINALIDADE_EMISSAO_NFE").setAsString(QStringLiteral("Devolução"));
            n.fieldByName("DEVOLUCAO_RECEBIDA").setAsString(QStringLiteral("1"));
            if (abas && referenciada >= 0) {
                abas->tabBar()->moveTab(referenciada, 1);
                // With a nature that was not typed, the referenced page is shown here. For a typed
                // one the choice is left to the step below.
                if (!digitado) {
                    abas->setCurrentIndex(1);
                }
            }
        }
        if (digitado && abas) {
            // For a typed return of a model other than NFSe, index 1 is the referenced page just
            // moved there.
            abas->setCurrentIndex(modelo_documento_fiscal == QLatin1String("NFSe") ? 2 : 1);
        }
    }
    // Also runs for a refused or cleared nature. The code is then empty and the import page is
    // hidden, while "3.102" shows it and "5.102" hides it.
    if (abas) {
        const int importacao = pagina(QStringLiteral("Dados da Importação"));
        if (importacao >= 0) {
            abas->setTabVisible(importacao, n.fieldByName("NATUREZA_OPERACAO_01").asString().startsWith(QLatin1Char('3')));
        }
    }
}

// ---- carrier and vehicle ----------------------------------------------------------------------

void CabecalhoNota::aplicaTransportadora(int codigo, bool digitado) {
    // Fills the carrier's block, then the re-dispatch block if the carrier names one, and last the
    // plate according to how many vehicles the carrier has. An unknown carrier, or a typed code
    // that is not a carrier, clears the carrier's block and the plates and ends the routine.
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    LinhaCabecalho l = le_linha_nota(kSqlTransportadora, {{"CADASTRO", db::Value(codigo)}});
    edita();
    const auto limpaTudo = [&] {
        escreve("TRANSPORTADORA", db::Value());
        for (const char* c : kCamposTransportadora) {
            escreve(c, db::Value());
        }
        nf_.limpa_placas();
    };
    if (l.empty()) {
        limpaTudo();
        return;
    }
    // The carrier mark is tested on typed codes; one that was not typed is taken as it comes. This
    // message returns to the caller, so the clearing after it does run.
    if (digitado && coluna(l, "TIPO_TRANSPORTADORA") != QLatin1String("2")) {
        mostra_mensagem(coluna(l, "NOME") + QStringLiteral(" não está configurado como Transportadora. Verifique..."));
        limpaTudo();
        return;
    }
    escreve("TRANSPORTADORA", l[QStringLiteral("CADASTRO")]);
    for (int i = 0; i < 10; ++i) {
        escreve(kCamposTransportadora[i], l[QString::fromLatin1(kColunasPessoa[i])]);
    }
    // The re-dispatch data came with the same row, so no second query is needed.
    if (l[QStringLiteral("TRA_REDESPACHO")].asInteger() > 0) {
        escreve("TRANSP_REDESPACHO", l[QStringLiteral("TRA_REDESPACHO")]);
        for (int i = 0; i < 10; ++i) {
            escreve(kCamposRedespacho[i], l[QString::fromLatin1(kColunasRedespacho[i])]);
        }
    }
    // Where plates do not apply they are emptied, and the carrier's vehicles are not even counted.
    if (!nf_.placas_aplicaveis()) {
        nf_.limpa_placas();
        return;
    }
    db::Statement st(dm->Firebird, "SELECT CODIGO_INTERNO FROM CAD_VEICULO_TRANSPORTADORA WHERE TRANSPORTADORA = :TRANSPORTADORA");
    st.param("TRANSPORTADORA") = codigo;
    st.execute();
    // Counts the vehicles and keeps the code of the last one read, which is used when it is the
    // sole one.
    int veiculos = 0;
    int interno = 0;
    while (st.next()) {
        interno = st.field(0).asInteger();
        ++veiculos;
    }
    // Closed before the next step, which may open a lookup window and leave the statement waiting
    // for the operator.
    st.close();
    // Two or more vehicles leave the choice to the operator, a single one is filled in directly,
    // and none clears the plates.
    if (veiculos >= 2) {
        consultaPlaca(false);
    } else if (veiculos == 1) {
        LinhaCabecalho v = le_linha_nota("SELECT PLACA, ESTADO_PLACA FROM CAD_VEICULO_TRANSPORTADORA "
                                "WHERE TRANSPORTADORA = :TRANSPORTADORA AND CODIGO_INTERNO = :CODIGO_INTERNO",
                                {{"TRANSPORTADORA", db::Value(codigo)}, {"CODIGO_INTERNO", db::Value(interno)}});
        edita();
        n.fieldByName("PLACA").setValue(v[QStringLiteral("PLACA")]);
        n.fieldByName("UF_PLACA").setValue(v[QStringLiteral("ESTADO_PLACA")]);
    } else {
        nf_.limpa_placas();
    }
}

// Searches a vehicle of the header's carrier and writes its plate and state into the truck's pair
// of fields or, with reboque true, into the trailer's.
void CabecalhoNota::consultaPlaca(bool reboque) {
    if (editavel_ && !editavel_()) {
        return;
    }
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    const char* placa = reboque ? "PLACA_REBOQUE" : "PLACA";
    const char* uf = reboque ? "UF_PLACA_REBOQUE" : "UF_PLACA";
    const int transportadora = n.fieldByName("TRANSPORTADORA").asInteger();
    // The present plate goes to the lookup as its starting text, and codigo_retorno is zeroed so
    // that an old choice is not taken for a new one.
    texto_retorno = n.fieldByName(placa).asString();
    codigo_retorno = 0;
    // This global carries the carrier's code here, not a customer's.
    cliente_selecionado = transportadora;
    filtro_relatorio = reboque ? QStringLiteral("Reboque") : QStringLiteral("Caminhão");
    origem_dados = QStringLiteral("Servidor");
    const bool aberta = abre_tela_ou_avisa(QStringLiteral("frmcons_veiculo_transportadora"),
                                           QStringLiteral("Consulta dos Veículos da Transportadora"), janela_);
    titulo_tela_atual = janela_->windowTitle();
    // The window's title has already been restored, so a lookup that did not open or brought no
    // choice leaves the plate as it was.
    if (!aberta || codigo_retorno == 0) {
        return;
    }
    // Searched by carrier and internal code together, so a vehicle is taken from this carrier
    // alone.
    LinhaCabecalho v = le_linha_nota("SELECT CODIGO_INTERNO, PLACA, ESTADO_PLACA FROM CAD_VEICULO_TRANSPORTADORA "
                            "WHERE TRANSPORTADORA = :TRANSPORTADORA AND CODIGO_INTERNO = :CODIGO_INTERNO",
                            {{"TRANSPORTADORA", db::Value(transportadora)}, {"CODIGO_INTERNO", db::Value(codigo_retorno)}});
    edita();
    n.fieldByName(placa).setValue(v[QStringLiteral("PLACA")]);
    n.fieldByName(uf).setValue(v[QStringLiteral("ESTADO_PLACA")]);
}

// ---- series -----------------------------------------------------------------------------------

void CabecalhoNota::serieDigitada(const QString& texto) {
    // Puts a typed series into the record and into serie_documento, then asks for the next number.
    // Both hold the new series by the time the number is requested, and that order should be kept.
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    const int serie = codigo_inteiro_digitado(texto);
    n.fieldByName("SERIE").setValue(serie);
    serie_documento = QString::number(serie);
    n.fieldByName("NUMERO").setValue(nf_.obtem_proximo_numero_nota_fiscal_venda());
}

// Returns the series and number to go on with and stores them in the shared globals, without
// writing to the record. When the series had to be changed to suit the model the number becomes 0,
// because the old one belonged to the other series.
std::pair<int, int> CabecalhoNota::saiSerie() {
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    bool trocada = false;
    const int serie = serie_do_documento(modelo_documento_fiscal, n.fieldByName("SERIE").asInteger(), &trocada);
    serie_documento = QString::number(serie);
    numero_documento = trocada ? 0 : n.fieldByName("NUMERO").asInteger();
    return {serie, numero_documento};
}

// ---- free routines ----------------------------------------------------------------------------

bool valida_natureza_operacao_estado_cliente(const QString& natureza, db::ClientDataSet& nota) {
    const LinhaCabecalho nat = le_linha_nota("SELECT CADASTRO FROM CAD_NATUREZA_OPERACAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                                    {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(natureza.trimmed())}});
    const LinhaCabecalho cli = le_linha_nota("SELECT P.NOME, C.ESTADO FROM CAD_PESSOA P LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE "
                                    "WHERE P.CADASTRO = :CADASTRO",
                                    {{"CADASTRO", db::Value(nota.fieldByName("CLIENTE").asInteger())}});
    // With no nature or no customer on file there is nothing to compare, and the nature passes.
    if (nat.empty() || cli.empty()) {
        return true;
    }
    const QString n = coluna(nat, "CADASTRO").trimmed();
    const QString c = coluna(cli, "ESTADO");
    const QString e = coluna_empresa("ESTADO");
    // The first digit tells the kind of operation: 1 and 5 inside the state, 2 and 6 with another
    // state, 3 and 7 abroad.
    const QChar f = n.isEmpty() ? QChar() : n.at(0);
    const QString importacao = QStringLiteral("A Natureza de Operação  ") + n +
                               QStringLiteral("  Somente é Utilizada na Nota Fiscal de Importação. Verifique...");
    const QString exportacao = QStringLiteral("A Natureza de Operação  ") + n +
                               QStringLiteral("  Somente é Utilizada na Nota Fiscal de Exportação. Verifique...");
    const QString cliente = QStringLiteral("O Cliente ") + coluna(cli, "NOME") + QStringLiteral(" está cadastrado no estado de ") + c +
                            QStringLiteral(".\rA Natureza de Operação ") + n;
    QString mensagem;
    // With a company in SP, a customer in MG accepts "6.102" and refuses "5.102". A customer whose
    // state is not known differs from the company's state and is judged here as well.
    if (c != e && c != QLatin1String("EX")) {
        if (f == QLatin1Char('2') || f == QLatin1Char('6')) {
            return true;
        }
        mensagem = f == QLatin1Char('3')   ? importacao
                   : f == QLatin1Char('7') ? exportacao
                                           : cliente + QStringLiteral(" somente é utilizada para Clientes que Residem no Estado de ") + e;
    } else if (c != e) {
        // Reached when the customer's state is "EX", abroad; any nature but 3 or 7 gets the
        // message below.
        if (f == QLatin1Char('3') || f == QLatin1Char('7')) {
            return true;
        }
        mensagem = QStringLiteral("A Natureza de Operação  ") + n +
                   QStringLiteral("  Somente é Utilizada na Nota Fiscal de Mercado Interno.\rPara Emitir uma Nota Fiscal de "
                                  "Importação ou Exportação, utilize a Natureza de Operação \"3\" ou \"7\".");
    } else {
        // Customer and company share the state, so 1 and 5 pass. "6.102" is refused as meant for
        // customers outside it.
        if (f == QLatin1Char('1') || f == QLatin1Char('5')) {
            return true;
        }
        mensagem = f == QLatin1Char('3')   ? importacao
                   : f == QLatin1Char('7') ? exportacao
                                           : cliente + QStringLiteral(" somente é utilizada para Clientes que Residem Fora do Estado de ") + c;
    }
    // The message returns, and false then tells the caller to drop the nature without showing a
    // second one.
    mostra_mensagem(mensagem);
    return false;
}

// Keeps a document model off a series that the company reserves for another model. With sales on
// series 1 and consumer invoices on 65, the model NFCe arriving with series 1 gets 65 and is
// reported as changed. Series 7, reserved for neither, stays 7. A model other than NFCe and NFSe
// is treated as a sales invoice.
int serie_do_documento(const QString& modelo, int serie, bool* trocada) {
    const QString venda = coluna_empresa("SERIE_NOTA_FISCAL_VENDA");
    const QString consumidor = coluna_empresa("SERIE_NF_CONSUMIDOR");
    const QString servico = coluna_empresa("SERIE_NOTA_FISCAL_SERVICO");
    const QString s = QString::number(serie);
    // Compares as numbers, so "001" matches 1. A series the company left blank matches nothing,
    // not even 0.
    const auto igual = [&s](const QString& outra) { return !outra.trimmed().isEmpty() && outra.trimmed().toInt() == s.toInt(); };
    // Null stands for a series that need not change. The test below is for null, not for empty, so
    // the two must not be mixed up.
    QString propria;
    if (modelo == QLatin1String("NFCe")) {
        propria = igual(venda) || igual(servico) ? consumidor : QString();
    } else if (modelo == QLatin1String("NFSe")) {
        propria = igual(venda) || igual(consumidor) ? servico : QString();
    } else {
        propria = igual(consumidor) || igual(servico) ? venda : QString();
    }
    // The caller may pass no pointer when it does not need to know about the change.
    if (trocada) {
        *trocada = !propria.isNull();
    }
    return propria.isNull() ? serie : propria.trimmed().toInt();
}

// ---- the members ------------------------------------------------------------------------------

namespace cabecalho {

// The list is built on the first call and then shared by all the windows. Its entries must
// therefore hold no window's state; the functions in them receive the header object or the record
// as a parameter.
const std::vector<CabecalhoNota::Membro>& membros() {
    using M = CabecalhoNota::Membro;
    static const std::vector<M> lista = [] {
        std::vector<M> l;
        M m;
        const auto novo = [](const char* nome, const char* campo, const char* sql, const char* parametro = "CADASTRO") {
            return M::de(nome, campo, sql, parametro);
        };
        // Each call of novo replaces the whole of m, so nothing set for one member carries over to
        // the next. A seller without a company is found from any company, one with a company just
        // from its own.
        m = novo("vendedor", "VENDEDOR",
              "SELECT CADASTRO, NOME, TIPO_VENDEDOR, VEN_COMISSAO FROM CAD_PESSOA "
              "WHERE (VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL) AND CADASTRO = :CADASTRO");
        m.semente = "NOME_VENDEDOR";
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        m.preenche = {{"NOME_VENDEDOR", "NOME"}, {"PERCENTUAL_COMISSAO", "VEN_COMISSAO"}};
        m.papeis = Vendedores;
        m.teste = [](const LinhaCabecalho& r, bool digitado, db::ClientDataSet&) {
            return forms::teste_papel(r, digitado, "TIPO_VENDEDOR", nullptr, " não está configurado como Vendedor. Verifique...");
        };
        m.trava = true;
        l.push_back(m);

        m = novo("instrucao_cobranca", "INSTRUCAO_COBRANCA",
              "SELECT CADASTRO, DESCRICAO FROM CAD_INSTRUCAO_COBRANCA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
        m.semente = "DESCRICAO_INSTRUCAO_COBRANCA";
        m.consulta = "frmcons_instrucao_cobranca";
        m.cadastro = "frmcad_instrucao_cobranca";
        m.preenche = {{"DESCRICAO_INSTRUCAO_COBRANCA", "DESCRICAO"}};
        m.trava = true;
        m.novo = true;
        l.push_back(m);

        m = novo("legislacao", "LEGISLACAO",
              "SELECT CADASTRO, DESCRICAO, TIPO_LANCAMENTO FROM CAD_LEGISLACAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
        m.semente = "OBSERVACAO_LEGISLACAO";
        m.consulta = "frmcons_legislacao";
        m.cadastro = "frmcad_legislacao";
        m.preenche = {{"OBSERVACAO_LEGISLACAO", "DESCRICAO"}, {"DESCRICAO_LEGISLACAO", "DESCRICAO"}};
        m.filtro = "Venda";
        // A legislation that was not typed is accepted without a test. A typed one must be of type
        // "Venda": "Compra" is refused with a message, any other type without one.
        m.teste = [](const LinhaCabecalho& r, bool digitado, db::ClientDataSet&) -> std::optional<QString> {
            const QString tipo = coluna(r, "TIPO_LANCAMENTO");
            if (!digitado || tipo == QLatin1String("Venda")) {
                return std::nullopt;
            }
            return tipo == QLatin1String("Compra")
                       ? QStringLiteral("A Legislação Informada Somente é Utilizada na Nota Fiscal de Compra. Verifique...")
                       : QString();
        };
        l.push_back(m);

        m = novo("centro_custo", "CENTRO_CUSTO",
              "SELECT CADASTRO, DESCRICAO FROM CAD_CENTRO_CUSTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
        m.semente = "DESCRICAO_CENTRO_CUSTO";
        m.consulta = "frmcons_centro_custo";
        m.cadastro = "frmcad_centro_custo";
        m.preenche = {{"DESCRICAO_CENTRO_CUSTO", "DESCRICAO"}};
        m.trava = true;
        l.push_back(m);

        // The entry comes ready from the shared forms; just the test is this invoice's own, as the
        // accounts allowed depend on whether it is an entry note.
        m = forms::membro_plano_contas(testePlanoContas);
        m.trava = true;
        l.push_back(m);

        // The second nature fills its two descriptions and nothing more: unlike the first, it
        // changes neither the lines nor the purpose nor the tabs.
        m = novo("natureza_operacao_02", "NATUREZA_OPERACAO_02",
              "SELECT CADASTRO, DESCRICAO, DESCRICAO_NOTA_FISCAL FROM CAD_NATUREZA_OPERACAO "
              "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
        // A full code such as "5.102.01" has eight characters.
        m.largura_texto = 8;
        m.semente = "DESCRICAO_NATUREZA_OPERACAO_02";
        m.consulta = "frmcons_natureza_operacao";
        m.cadastro = "frmcad_natureza_operacao";
        m.preenche = {{"DESCRICAO_NATUREZA_OPERACAO_02", "DESCRICAO"}, {"DESCRICAO_NATUREZA_NOTA_02", "DESCRICAO_NOTA_FISCAL"}};
        m.teste = [](const LinhaCabecalho& r, bool, db::ClientDataSet& nota) -> std::optional<QString> {
            // The validity routine shows its own message.
            if (valida_natureza_operacao_estado_cliente(coluna(r, "CADASTRO"), nota)) {
                return std::nullopt;
            }
            // The empty text refuses the code without a second message.
            return QString();
        };
        m.trava = true;
        l.push_back(m);

        // This table is keyed by NUMERO, so the parameter is named here instead of the usual
        // CADASTRO.
        m = novo("tabela_preco_venda", "TABELA_PRECO_VENDA",
              "SELECT NUMERO, DESCRICAO FROM MOV_TABELA_PRECO_VENDA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO", "NUMERO");
        m.semente = "TABELA_PRECO_VENDA";
        m.consulta = "frmcons_tabela_preco_venda";
        m.cadastro = "frmmov_tabela_preco_venda";
        m.preenche = {{"DESCRICAO_TABELA_PRECO_VENDA", "DESCRICAO"}};
        l.push_back(m);

        m = novo("modalidade_frete", "MODALIDADE_FRETE", "SELECT CADASTRO, DESCRICAO FROM CAD_MODALIDADE_FRETE WHERE CADASTRO = :CADASTRO");
        // Zero is a code of its own in this table, so it must not be taken for an empty edit. The
        // same goes for the payment indicator below.
        m.zero_valido = true;
        m.semente = "DESCRICAO_MODALIDADE_FRETE";
        m.consulta = "frmcons_modalidade_frete";
        m.cadastro = "frmcad_modalidade_frete";
        m.preenche = {{"DESCRICAO_MODALIDADE_FRETE", "DESCRICAO"}};
        m.trava = true;
        l.push_back(m);

        m = novo("indicador_forma_pagamento", "INDICADOR_FORMA_PAGAMENTO",
              "SELECT CADASTRO, DESCRICAO FROM CAD_INDICADOR_FORMA_PAGAMENTO WHERE CADASTRO = :CADASTRO");
        m.zero_valido = true;
        m.semente = "DESCRICAO_INDICADOR_FORMA_PAGAMENTO";
        m.consulta = "frmcons_indicador_forma_pagamento";
        m.cadastro = "frmcad_indicador_forma_pagamento";
        m.preenche = {{"DESCRICAO_INDICADOR_FORMA_PAGAMENTO", "DESCRICAO"}};
        m.trava = true;
        l.push_back(m);

        m = novo("convenio", "CONVENIO", "SELECT CADASTRO, NOME, TIPO_CLIENTE, TIPO_CONVENIO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        m.semente = "NOME_CLIENTE";
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        m.preenche = {{"NOME_CONVENIO", "NOME"}};
        // A person with either role will do: the lookup is given both, and the test checks both
        // columns.
        m.papeis = Clientes | Convenios;
        m.teste = [](const LinhaCabecalho& r, bool digitado, db::ClientDataSet&) {
            return forms::teste_papel(r, digitado, "TIPO_CLIENTE", "TIPO_CONVENIO", " Não está configurado como Cliente ou Convênio. Verifique...");
        };
        l.push_back(m);

        // The code entered here is the re-dispatch carrier itself, so the query's own person
        // columns fill the block, not the re-dispatch columns of its row.
        m = novo("redespacho", "TRANSP_REDESPACHO", kSqlTransportadora);
        m.semente = "NOME_TRANSP_REDESPACHO";
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        for (int i = 0; i < 10; ++i) {
            m.preenche.emplace_back(kCamposRedespacho[i], kColunasPessoa[i]);
        }
        m.papeis = Transportadoras;
        m.teste = [](const LinhaCabecalho& r, bool digitado, db::ClientDataSet&) {
            return forms::teste_papel(r, digitado, "TIPO_TRANSPORTADORA", nullptr, " não está configurado como Transportadora. Verifique...");
        };
        l.push_back(m);

        // Members with side effects.
        m = novo("cliente", "CLIENTE", "");
        m.semente = "NOME_CLIENTE";
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        m.papeis = Clientes | Fornecedores | Convenios;
        // The query is left empty because this routine does the reading. The cast relies on this
        // table being installed by CabecalhoNota, which makes the object passed in one of that
        // type.
        m.proprio = [](forms::CodigosCabecalho& b, const db::Value& codigo, bool) { auto& c = static_cast<CabecalhoNota&>(b); c.aplicaCliente(codigo.asInteger()); };
        l.push_back(m);

        m = novo("natureza_operacao_01", "NATUREZA_OPERACAO_01", "");
        m.largura_texto = 8;
        m.semente = "DESCRICAO_NATUREZA_OPERACAO_01";
        m.consulta = "frmcons_natureza_operacao";
        m.cadastro = "frmcad_natureza_operacao";
        // Passes digitado on, since a typed nature may be read a second time with its mask and
        // leads to a different page.
        m.proprio = [](forms::CodigosCabecalho& b, const db::Value& codigo, bool digitado) { auto& c = static_cast<CabecalhoNota&>(b); c.aplicaNatureza01(codigo, digitado); };
        l.push_back(m);

        m = novo("transportadora", "TRANSPORTADORA", "");
        m.semente = "NOME_TRANSPORTADORA";
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        m.papeis = Transportadoras;
        m.proprio = [](forms::CodigosCabecalho& b, const db::Value& codigo, bool digitado) { auto& c = static_cast<CabecalhoNota&>(b); c.aplicaTransportadora(codigo.asInteger(), digitado); };
        l.push_back(m);

        m = novo("modelo_nota_referenciada", "MODELO_NOTA_REFERENCIADA", "");
        m.largura_texto = 2;
        m.semente = "DESCRICAO_MODELO_NOTA_REFERENCIADA";
        m.consulta = "frmcons_modelo_documento_fiscal";
        m.cadastro = "frmcad_modelo_documento_fiscal";
        // The referenced model belongs to the object created in the constructor, which applies it
        // in place of the header.
        m.proprio = [](forms::CodigosCabecalho& b, const db::Value& codigo, bool) { auto& c = static_cast<CabecalhoNota&>(b); c.referencias().aplicaModelo(codigo); };
        l.push_back(m);
        return l;
    }();
    return lista;
}

}  // namespace cabecalho

}  // namespace zx
