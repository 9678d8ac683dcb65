/*
 * Edits one CT-e, a header with its carried documents and its service values, saves it and then
 * offers to generate its XML. The record class holds the three datasets and writes them in one
 * save, in which a new header takes its final number and the lines follow it. The window hangs its
 * handlers on those datasets: value lines, rate, tax code and operation nature lead to the totals,
 * and posting the header works out the ICMS sharing. Tabs and buttons follow the header through a
 * table of rules. Some values travel to other screens and back through session globals.
 */
#include "transport/umov_conhecimento_transporte.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/empresa_fiscal.h"
#include "common/formatacao.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/historico.h"
#include "common/rotinas_sistema.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/xml/dfe_util.h"
#include "forms/campo_codigo.h"
#include "forms/estado_consulta.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "sales/ufuncoes_nfe.h"
#include "transport/gera_xml_cte.h"
#include "transport/rotinas_transporte.h"
#include "transport/umov_conhecimento_transporte_documentos.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <optional>

namespace zx::transporte {
namespace {

// One name serves as the object name, the record's screen name and the key in the screen registry,
// so all three change together.
const QString kTelaConhecimentoTransporte = QStringLiteral("frmmov_conhecimento_transporte");
const QString kTituloConhecimentoTransporte = QStringLiteral("Emissão do Conhecimento de Transporte");

// The header with the access key of the CT-e it was copied from, read anew at every opening.
const char* const kSqlCabecalhoCte = R"sql(SELECT C.*, CAST(O.IDENTIFICACAO_ARQUIVO_XML_CTE AS VARCHAR(60)) AS ARQUIVO_ORIGEM
  FROM MOV_CONHECIMENTO_TRANSPORTE C
  LEFT JOIN MOV_CONHECIMENTO_TRANSPORTE O ON O.EMPRESA = C.EMPRESA AND O.SERIE = C.SERIE_CONHECIMENTO_ORIGEM
       AND O.NUMERO = C.NUMERO_CONHECIMENTO_ORIGEM
 WHERE C.EMPRESA = :EMPRESA AND C.SERIE = :SERIE AND C.NUMERO = :NUMERO)sql";

// These texts are compared with the STATUS column as stored, so a reworded one no longer matches
// the rows already saved. The button rules below spell "CTE Autorizada" out again as a literal,
// which has to follow any change made here.
const QString kStatusPendente = QStringLiteral("CTE Pendente");
const QString kStatusGerada = QStringLiteral("CTE Gerada");
const QString kStatusAutorizada = QStringLiteral("CTE Autorizada");
const QString kStatusCancelada = QStringLiteral("CTE Cancelada");

// One row's text columns of a registration table, by its code; empty when there is none.
QStringList le_linha_cte(const std::string& sql, const db::Value& codigo, int colunas) {
    // The result has either no entry or exactly `colunas` entries, with a null column given as an
    // empty string. Callers therefore test isEmpty() once and can then index up to the number of
    // columns they asked for.
    db::Statement st(dm->Firebird, sql);
    st.param("CADASTRO") = codigo;
    st.execute();
    QStringList l;
    if (st.next()) {
        for (int i = 0; i < colunas; ++i) {
            l << (st.field(i).isNull() ? QString() : st.field(i).asString().trimmed());
        }
    }
    st.close();
    return l;
}

// The tabs, inner pages and buttons that follow the record, each with when it shows.
enum class EfeitoAbaCte { Aba, PaginaAtiva, Habilitado };
// elemento is the object name that AtualizaAbas() looks up among the window's children, so
// renaming a page or button in montaTela() means renaming it here too. The condition is called
// only when the header has a row to read.
struct RegraAbaCte {
    const char* elemento;
    EfeitoAbaCte efeito;
    std::function<bool(db::ClientDataSet&)> quando;
};

// The stored text is normalised before the comparison, so a row still holding "Outros" counts the
// same as one holding "Outro".
bool tomadorOutro(db::ClientDataSet& c) {
    return normaliza_tipo_tomador(texto_campo_transporte(c.fieldByName("TIPO_TOMADOR"))) == QLatin1String("Outro");
}

const std::vector<RegraAbaCte>& regras_abas_cte() {
    // The returned lambda keeps the two pointers, not copies of the texts, and lives in a static
    // table. It has to be given string literals, which last as long as the program; a temporary
    // string's data would be gone by the first use.
    static const auto coluna = [](const char* nome, const char* valor) {
        return [nome, valor](db::ClientDataSet& c) { return texto_campo_transporte(c.fieldByName(nome)) == QString::fromUtf8(valor); };
    };
    static const auto substituicao = [](int tipo) {
        return [tipo](db::ClientDataSet& c) { return c.fieldByName("TIPO_CTE_SUBSTITUICAO").asInteger() == tipo; };
    };
    // Within each group of PaginaAtiva rules the conditions exclude one another, so at most one
    // page comes to the front. With model "01" tsnfe is hidden and tsnota_fiscal shown, and "04"
    // leads to the same page. With substitution type 3, tssubstituicao_nfe is shown and the other
    // three substitution pages are hidden.
    static const std::vector<RegraAbaCte> regras{
        {"tsredespacho", EfeitoAbaCte::Aba,
         [](db::ClientDataSet& c) { return texto_campo_transporte(c.fieldByName("TIPO_SERVICO_CTE")) != QLatin1String("Normal"); }},
        {"tscomplementar", EfeitoAbaCte::Aba, coluna("TIPO_CTE", "CT-e de Complemento de Valores")},
        {"tsanulacao", EfeitoAbaCte::Aba, coluna("TIPO_CTE", "CT-e de Anulação de Valores")},
        {"tssubstituicao", EfeitoAbaCte::Aba, coluna("TIPO_CTE", "CT-e Substituto")},
        {"tsnfe", EfeitoAbaCte::PaginaAtiva, coluna("MODELO_NF_REFERENCIADA", "55")},
        {"tsnota_fiscal", EfeitoAbaCte::PaginaAtiva,
         [](db::ClientDataSet& c) {
             const QString m = texto_campo_transporte(c.fieldByName("MODELO_NF_REFERENCIADA"));
             return m == QLatin1String("01") || m == QLatin1String("04");
         }},
        {"tssubstituicao_cte", EfeitoAbaCte::PaginaAtiva, substituicao(1)},
        {"tssubstituicao_cte_terceiros", EfeitoAbaCte::PaginaAtiva, substituicao(2)},
        {"tssubstituicao_nfe", EfeitoAbaCte::PaginaAtiva, substituicao(3)},
        {"tssubstituicao_nota_papel", EfeitoAbaCte::PaginaAtiva, substituicao(4)},
        {"btncoleta", EfeitoAbaCte::Habilitado, coluna("STATUS", "CTE Autorizada")},
        {"btnreentrega", EfeitoAbaCte::Habilitado, coluna("STATUS", "CTE Autorizada")},
        {"tsorigem", EfeitoAbaCte::Aba,
         [](db::ClientDataSet& c) {
             // Both halves of the origin's key must be above zero; a series without a number names
             // no CT-e, and the tab stays hidden.
             return c.fieldByName("SERIE_CONHECIMENTO_ORIGEM").asInteger() > 0 &&
                    c.fieldByName("NUMERO_CONHECIMENTO_ORIGEM").asInteger() > 0;
         }},
    };
    return regras;
}

// The list offers "Outro" while the company's registration may say "Outros". That is why the taker
// is normalised wherever it enters the header: on opening, on posting and in a new record.
const QStringList kTiposTomadorCte{QStringLiteral("Remetente"), QStringLiteral("Destinatário"),
                                   QStringLiteral("Expedidor"), QStringLiteral("Recebedor"), QStringLiteral("Outro")};


// The CT-e's own record: header, documents and values over their providers, the mode the
// window works in (0 stored, 1 new and numbered at the save, 2 new under a typed free number),
// and the apply of all three in one transaction with the header's audit row.
class RegistroConhecimentoTransporte : public forms::RegistroProprioMovimento {
public:
    explicit RegistroConhecimentoTransporte(db::Connection& banco)
        : forms::RegistroProprioMovimento(banco, "MOV_CONHECIMENTO_TRANSPORTE", {"EMPRESA", "SERIE", "NUMERO"}),
          banco_(banco),
          pcabecalho_(banco, "MOV_CONHECIMENTO_TRANSPORTE"),
          pdocumentos_(banco, "MOV_IT_CONHECIMENTO_TRANSPORTE"),
          pvalores_(banco, "MOV_IT_CONHECIMENTO_VALOR") {
        // All three queries use the same parameter names, which lets abreChave() fill them in one
        // loop. The header's SELECT joins the table to itself, yet its provider still writes to
        // MOV_CONHECIMENTO_TRANSPORTE.
        const std::string filtro = " WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO";
        pcabecalho_.setSql(kSqlCabecalhoCte);
        pdocumentos_.setSql("SELECT * FROM MOV_IT_CONHECIMENTO_TRANSPORTE" + filtro + " ORDER BY SEQ");
        pvalores_.setSql("SELECT * FROM MOV_IT_CONHECIMENTO_VALOR" + filtro + " ORDER BY SEQ");
        cabecalho_.setProvider(&pcabecalho_);
        documentos_.setProvider(&pdocumentos_);
        valores_.setProvider(&pvalores_);
        for (db::ClientDataSet* ds : {&cabecalho_, &documentos_, &valores_}) {
            registra_tratamento_erro(*ds);
        }
        pcabecalho_.beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind tipo, bool&) {
            // A new CT-e takes its number again at the moment it is written.
            if (tipo == db::UpdateKind::Insert && numeradoNaGravacao()) {
                // The number on the screen is provisional. If the window showed 120 and another
                // workstation stored 120 meanwhile, MAX + 1 now gives 121; the header row gets
                // 121, and numeroGravado_ hands the same number to the line hooks below.
                numeroGravado_ = proximoNumero();
                delta.setNewValue("NUMERO", numeroGravado_);
            } else {
                // A changed CT-e, or a new one under a typed number, keeps the number its row
                // already has.
                numeroGravado_ = delta.newValue("NUMERO").asInteger();
            }
            // These calls come after the number is settled, so the numeric code and the audit work
            // on the row as it will be stored and not on the provisional number.
            fiscal::confirma_codigo_numerico(delta);
            monta_historico_alteracoes(delta);
            grava_historico_sistema(QStringLiteral("MOV_CONHECIMENTO_TRANSPORTE"), static_cast<int>(tipo));
        };
        // The lines follow the number the header took.
        const auto linhas = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind tipo, bool&) {
            // This relies on the header being applied before its lines, because numeroGravado_ is
            // filled in the header's hook. A line added to a CT-e that is already stored skips the
            // branch and keeps the number it was given in the grid.
            if (tipo == db::UpdateKind::Insert && numeradoNaGravacao()) {
                delta.setNewValue("NUMERO", numeroGravado_);
            }
        };
        pdocumentos_.beforeUpdateRecord = linhas;
        pvalores_.beforeUpdateRecord = linhas;
        // The order of this list fixes the indexes used throughout the window: detalhe(0) is the
        // documents and detalhe(1) the values.
        usa(cabecalho_, {&documentos_, &valores_}, ModoInclusao);
    }

    // It falls back to 0 as soon as a grid is entered, even if the CT-e has not been stored. Code
    // in this class that must know whether the CT-e is new has to look at modoNovo_ as well.
    int ModoInclusao = 0;
    // Rows of another table written with the CT-e, after its own (a goods receipt's invoices).
    db::ClientDataSet* junto = nullptr;

    // Entering a grid fixes the number the lines show. A CT-e not yet written stays new all the
    // same: the number another workstation may have stored meanwhile is no row of its own to
    // lock, and one shown as the next is taken again at the save.
    void fixaNumero() {
        // Without the test, entering a second grid, when ModoInclusao is already 0, would
        // overwrite the remembered mode with 0 and the CT-e would pass for a stored one.
        if (ModoInclusao != 0) {
            modoNovo_ = ModoInclusao;
        }
        ModoInclusao = 0;
    }
    void bloqueia() override {
        if (modoNovo_ == 0) {
            forms::RegistroProprioMovimento::bloqueia();
        }
    }

protected:
    void abreChave(const std::vector<db::Value>& chave) override {
        const char* const nomes[] = {"EMPRESA", "SERIE", "NUMERO"};
        // All three are closed before any parameter changes, so none of them goes on showing rows
        // of the previous key beside rows of the new one.
        for (db::ClientDataSet* ds : {&cabecalho_, &documentos_, &valores_}) {
            ds->close();
        }
        for (db::Provider* p : {&pcabecalho_, &pdocumentos_, &pvalores_}) {
            for (std::size_t i = 0; i < 3; ++i) {
                // A key that is too short is completed with zeros. A key of company 1 and series 5
                // opens with NUMERO = 0, the form chaveInicial() and chaveLider() rely on when
                // they leave the number out.
                p->param(nomes[i]) = i < chave.size() ? chave[i] : db::Value(0);
            }
        }
        chave_ = chave;
        // An opened key starts as a stored record. A mode left over from an earlier new CT-e would
        // switch off the lock in bloqueia() and renumber rows at the save.
        modoNovo_ = 0;
        cabecalho_.open();
        documentos_.open();
        valores_.open();
    }
    int proximoNumero() override {
        // When the save has a transaction open, the query runs inside it, so the highest number is
        // read in the same view of the data that the insert belongs to. Outside a save no
        // transaction is passed.
        db::Statement st(banco_,
                         "SELECT MAX(NUMERO) FROM MOV_CONHECIMENTO_TRANSPORTE WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE",
                         banco_.inTransaction() ? &banco_.defaultTransaction() : nullptr);
        st.param("EMPRESA") = empresa_atual;
        // The header's own series is preferred to the session's, so the number is counted in the
        // series the CT-e is really going to be stored under.
        st.param("SERIE") = cabecalho_.active() && !cabecalho_.fieldByName("SERIE").isNull()
                                ? cabecalho_.fieldByName("SERIE").value()
                                : db::Value(serie_documento_transporte());
        st.execute();
        // MAX over no rows gives a single row holding null, so the first CT-e of a series gets 1.
        // With 57 as the highest number stored the result is 58.
        const int n = st.next() && !st.field(0).isNull() ? st.field(0).asInteger() + 1 : 1;
        st.close();
        return n;
    }
    bool aplica() override {
        // Trying again helps only when a fresh number can be taken on each attempt. For a typed
        // number or a stored CT-e a second attempt would meet the same clash, so the save is held
        // to one.
        RepeticaoGravacao r;
        r.numerado = &cabecalho_;
        if (!numeradoNaGravacao()) {
            r.tentativas = 1;
        }
        // The header goes first because the line hooks need the number it took. The rows in junto
        // go last, and the pointer is null when nothing else is written with the CT-e.
        if (!salva_alteracoes(banco_, {&cabecalho_, &valores_, &documentos_, junto}, r)) {
            return false;
        }
        // Reached only after a successful save. After a failed one the CT-e keeps its new mode, so
        // the next attempt still numbers it again and still takes no lock.
        modoNovo_ = 0;
        return true;
    }
    std::vector<db::Value> chaveLider() override { return {db::Value(empresa_atual), db::Value(serie_documento_transporte())}; }

private:
    db::Connection& banco_;
    db::Provider pcabecalho_, pdocumentos_, pvalores_;
    db::ClientDataSet cabecalho_, documentos_, valores_;
    // Mode 1 is looked for in both places, since fixaNumero() may have moved it aside. Mode 2 is
    // left out: its number was typed by the user and has to be kept.
    bool numeradoNaGravacao() const { return ModoInclusao == 1 || modoNovo_ == 1; }

    std::vector<db::Value> chave_;
    // Carries the number from the header's hook to the line hooks within one save.
    int numeroGravado_ = 0;
    int modoNovo_ = 0;  // the mode a new CT-e had before a grid fixed its number; 0 once stored
};

}  // namespace

// Called with `this` while the base class is still being constructed, so the pointer may only be
// captured here. The lambdas that hold it run later, from the keys of the finished window.
forms::DeclaracaoJanelaMovimento Tfrmmov_conhecimento_transporte::declara(Tfrmmov_conhecimento_transporte* janela) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaConhecimentoTransporte;
    d.registro.tabela = "MOV_CONHECIMENTO_TRANSPORTE";
    d.registro.chave = {"EMPRESA", "SERIE", "NUMERO"};
    d.titulo = kTituloConhecimentoTransporte;
    d.item = QStringLiteral("Nº do Conhecimento de Transporte");
    d.pergunta_inclusao = pergunta_inclusao_conhecimento();
    d.pergunta_alteracao = pergunta_alteracao_conhecimento();

    forms::DeclaracaoGradeMovimento nfe;
    nfe.nome = QStringLiteral("dbnfe");
    nfe.detalhe = 0;
    nfe.colunas = {{"ARQUIVO_XML_NFE", QStringLiteral("Chave de Acesso da NF-e")}};
    nfe.pergunta_exclusao = [](db::ClientDataSet&) { return pergunta_exclusao_documento_cte(); };

    forms::DeclaracaoGradeMovimento valores;
    valores.nome = QStringLiteral("dbvalor_servico");
    valores.detalhe = 1;
    valores.colunas = {
        {"CONHECIMENTO_TIPO_VALOR", QStringLiteral("Tipo Valor")},
        {"CONHECIMENTO_TIPO_VALOR_DESC", QStringLiteral("Descrição"), {}, true},
        {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
    };
    valores.decimais = {2};
    // Column 1 is the description, filled in from the type's code, so the cursor goes from the
    // code straight to the amount: 1 becomes 2, and other columns stay as they are.
    valores.salto = [](int c) { return c == 1 ? 2 : c; };
    // F3 and F4 on the type: its registration and its lookup.
    valores.registro[0] = [janela] { janela->cadastroTipoValor(); };
    valores.consulta[0] = [janela] { janela->consultaTipoValor(); };
    valores.pergunta_exclusao = [](db::ClientDataSet&) { return QStringLiteral("Confirma a exclusão do valor?"); };
    // The position in this list is the index for tabela() and grade(): 0 for the NF-e keys, 1 for
    // the service values, 2 for the paper invoices. montaTela() and the focus moves depend on it.
    d.grades = {nfe, valores, grade_nota_fiscal_cte()};
    return d;
}

Tfrmmov_conhecimento_transporte::Tfrmmov_conhecimento_transporte(QWidget* pai)
    : forms::JanelaMovimento(declara(this), std::make_unique<RegistroConhecimentoTransporte>(dm->Firebird), pai) {
    setObjectName(kTelaConhecimentoTransporte);
    // The goods receipt hands its number over once: the next window opened is an ordinary one.
    NumeroRecebimento = numero_recebimento_cte;
    numero_recebimento_cte = 0;
    carrega_dados_sessao();
    montaTela();
}

Tfrmmov_conhecimento_transporte::~Tfrmmov_conhecimento_transporte() {
    // The family's closing still works the datasets: none of this window's handlers may run then.
    cabecalho().beforePost = nullptr;
    cabecalho().afterOpen = nullptr;
    static_cast<forms::RegistroProprioMovimento&>(registro()).aoAbrir = nullptr;
    // The record holds a plain pointer to rows it does not own, so the pointer is dropped before
    // the closing continues.
    gravaJunto(nullptr);
    // Indexes 0 and 1 are the documents and the values. Their handlers capture this window and
    // call methods such as CalculaTotais(), which work with members that are about to disappear.
    for (std::size_t i : {0u, 1u}) {
        registro().detalhe(i).afterPost = nullptr;
        registro().detalhe(i).afterDelete = nullptr;
        registro().detalhe(i).beforeDelete = nullptr;
        registro().detalhe(i).afterOpen = nullptr;
    }
}

QWidget* Tfrmmov_conhecimento_transporte::primeiroCampo() const {
    return campo(QStringLiteral("edtremetente"));
}

std::vector<db::Value> Tfrmmov_conhecimento_transporte::chaveInicial() const {
    return {db::Value(empresa_atual), db::Value(serie_documento_transporte())};
}

// The header rows are built first, then the tabs, then the base's grids are moved into them, and
// the dataset handlers are attached last. Object names given here are used elsewhere to find
// controls: the tab rules, the focus moves and the checks in valida() all look them up by text.
void Tfrmmov_conhecimento_transporte::montaTela() {
    resize(1100, 720);
    QVBoxLayout* janela = layoutJanela();
    const QString dinheiro = QStringLiteral(",0.00");
    const auto valor = [&](const char* nome, const QString& rotulo, const char* coluna, int largura = 90) {
        return ui::edit(nome, rotulo, coluna, largura).comFormato({dinheiro, {}, {}});
    };
    const auto data = [](const char* nome, const QString& rotulo, const char* coluna) {
        return ui::edit(nome, rotulo, coluna, 85).comFormato({{}, {}, QStringLiteral("##/##/####")});
    };
    const auto combo = [](const char* nome, const QString& rotulo, const char* coluna, int largura, QStringList itens) {
        return ui::combo(nome, rotulo, coluna, largura, std::move(itens));
    };

    auto* cab = new QVBoxLayout;
    cab->setSpacing(2);
    janela->insertLayout(2, cab);
    adicionaLinha(cab, {{ui::edit("edtserie", QStringLiteral("Série"), "SERIE", 50),
                         ui::edit("edtstatus", QStringLiteral("Status"), "STATUS", 130).negrito(),
                         data("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO"),
                         ui::edit("edthora", QStringLiteral("Hora"), "HORA", 50),
                         data("edtprevisao_entrega", QStringLiteral("Prev. Entrega"), "PREVISAO_ENTREGA"),
                         ui::edit("edtplaca", QStringLiteral("Placa"), "PLACA", 80).maiusculas().maximo(8)}});
    adicionaLinha(
        cab,
        {{ui::edit("edtremetente", QStringLiteral("Remetente"), "REMETENTE", 70).obrigatorio(),
          ui::edit("edtnome_remetente", QStringLiteral("Razão Social / Nome do Remetente"),
                   "NOME_REMETENTE", 300),
          ui::edit("edtdestinatario", QStringLiteral("Destinatário"), "DESTINATARIO", 70)
              .obrigatorio(),
          ui::edit("edtnome_destinatario", QStringLiteral("Razão Social / Nome do Destinatário"),
                   "NOME_DESTINATARIO", 300)},
         {QStringLiteral("edtremetente"), QStringLiteral("edtdestinatario")}});
    adicionaLinha(
        cab,
        {{ui::edit("edtendereco_destinatario", QStringLiteral("Endereço"), "ENDERECO_DESTINATARIO",
                   250),
          ui::edit("edtcep_destinatario", QStringLiteral("CEP"), "CEP_DESTINATARIO", 80),
          ui::edit("edtcnpj_cpf_destinatario", QStringLiteral("Cnpj / Cpf"),
                   "CNPJ_CPF_DESTINATARIO", 130),
          ui::edit("edtfone_destinatario", QStringLiteral("Fone 01"), "FONE_DESTINATARIO", 100)}});
    // The recipient's registration as the document prints it, before its phone.
    auto* linha_destinatario = static_cast<QBoxLayout*>(cab->itemAt(cab->count() - 1)->layout());
    auto* ie_destinatario = new QHBoxLayout;
    // Wide enough for "NÃO CONTRIBUINTE", which it shows for a recipient without one.
    exibicao(ie_destinatario, "edtie_rg_destinatario", QStringLiteral("Insc. Estadual"), 150);
    // The layout taken from cab is the row just added, so nothing may be added to cab between the
    // two steps. Counting back two from the end keeps the row's last two items to the right of the
    // registration field.
    linha_destinatario->insertLayout(linha_destinatario->count() - 2, ie_destinatario);
    adicionaLinha(cab, {{ui::edit("edtnatureza_operacao", QStringLiteral("Natureza"), "NATUREZA_OPERACAO", 80)
                             .comFormato({{}, {}, QStringLiteral("#.###.##")})
                             .obrigatorio(),
                         ui::edit("edtdescricao_natureza_operacao", QStringLiteral("Descrição da Natureza"),
                                  "DESCRICAO_NATUREZA_OPERACAO", 260),
                         ui::edit("edttributo_icms", QStringLiteral("Tributo"), "TRIBUTO_ICMS", 50).obrigatorio().maximo(3),
                         ui::edit("edtdescricao_tributo_icms", QStringLiteral("Descrição do Tributo"),
                                  "DESCRICAO_TRIBUTO_ICMS", 200),
                         valor("edtaliquota_icms", QStringLiteral("% ICMS"), "ALIQUOTA_ICMS", 60)},
                        {QStringLiteral("edtnatureza_operacao"), QStringLiteral("edttributo_icms")}});
    adicionaLinha(
        cab,
        {{ui::edit("edtproduto_predominante", QStringLiteral("Produto Predominante"), "PRODUTO_PREDOMINANTE", 180)
              .maiusculas()
              .obrigatorio(),
          combo("cbforma_pagamento", QStringLiteral("Forma Pagto"), "FORMA_PAGAMENTO", 90,
                {QStringLiteral("Pago"), QStringLiteral("A Pagar"), QStringLiteral("Outros")}),
          combo("cbmodalidade_cte", QStringLiteral("Modalidade CT-e"), "MODALIDADE_CTE", 110,
                {QStringLiteral("Rodoviário"), QStringLiteral("Aéreo"), QStringLiteral("Aquaviário"),
                 QStringLiteral("Ferroviário"), QStringLiteral("Dutoviário")}),
          combo("cbtipo_servico_cte", QStringLiteral("Tipo Serviço CT-e"), "TIPO_SERVICO_CTE", 170,
                {QStringLiteral("Normal"), QStringLiteral("Subcontratação"), QStringLiteral("Redespacho"),
                 QStringLiteral("Redespacho Intermediário")}),
          combo("cbforma_emissao_cte", QStringLiteral("Forma Emissão CT-e"), "FORMA_EMISSAO_CTE", 110,
                {QStringLiteral("Normal"), QStringLiteral("Contingência")}),
          combo("cbtipo_cte", QStringLiteral("Finalidade CT-e"), "TIPO_CTE", 220,
                {QStringLiteral("CT-e Normal"), QStringLiteral("CT-e de Complemento de Valores"),
                 QStringLiteral("CT-e de Anulação de Valores"), QStringLiteral("CT-e Substituto")}),
          combo("cbtipo_tomador", QStringLiteral("Tomador do Serviço"), "TIPO_TOMADOR", 120, kTiposTomadorCte)}});
    adicionaLinha(cab, {{valor("edttotal", QStringLiteral("Total"), "TOTAL"),
                         valor("edtbase_icms", QStringLiteral("Base ICMS"), "BASE_ICMS"),
                         valor("edtvalor_icms", QStringLiteral("Valor ICMS"), "VALOR_ICMS"),
                         combo("cbunidade_nota_fiscal", QStringLiteral("Unidade NF"), "UNIDADE_NOTA_FISCAL", 70,
                               {QStringLiteral("KG"), QStringLiteral("LT"), QStringLiteral("M3"), QStringLiteral("TON"),
                                QStringLiteral("UN")}),
                         ui::edit("edtquantidade_nota_fiscal", QStringLiteral("Qtde/Peso"), "QUANTIDADE_NOTA_FISCAL", 90)
                             .comFormato({QStringLiteral(",0.0000"), {}, {}}),
                         valor("edttotal_nota_fiscal", QStringLiteral("Total NF"), "TOTAL_NOTA_FISCAL"),
                         ui::edit("edtcubagem", QStringLiteral("Cubagem"), "CUBAGEM", 80)
                             .comFormato({QStringLiteral(",0.0000"), {}, {}})}});
    exibicoes_movimento(*this, {"edtserie", "edtstatus", "edtnome_remetente", "edtnome_destinatario",
                                "edtendereco_destinatario", "edtcep_destinatario", "edtcnpj_cpf_destinatario",
                                "edtie_rg_destinatario", "edtfone_destinatario", "edtdescricao_natureza_operacao",
                                "edtdescricao_tributo_icms", "edttotal"});
    // Comes after the rows above because it finds the edits and their lookup buttons by name, and
    // they have to exist by then.
    ligaNaturezaTributo();

    QTabWidget* abas = montaAbas(QStringLiteral("pgcabecalho"),
                                 {{QStringLiteral("tsvalores"), QStringLiteral("Valores da Prestação do Serviço")},
                                  {QStringLiteral("tsdocumentos"), QStringLiteral("Documentos Fiscais")},
                                  {QStringLiteral("tsseguradora"), QStringLiteral("Informações da Seguradora")},
                                  {QStringLiteral("tstomador"), QStringLiteral(" Tomador ")},
                                  {QStringLiteral("tsredespacho"), QStringLiteral("Redespacho / Subcontratação")},
                                  {QStringLiteral("tscomplementar"), QStringLiteral("CT-e Complementar")},
                                  {QStringLiteral("tsanulacao"), QStringLiteral("CT-e de Anulação")},
                                  {QStringLiteral("tssubstituicao"), QStringLiteral("CT-e de Substituição")},
                                  {QStringLiteral("tsobservacoes"), QStringLiteral(" &Observações ")},
                                  {QStringLiteral("tsautorizacao"), QStringLiteral("Autorização")},
                                  {QStringLiteral("tsorigem"), QStringLiteral("CT-e de Origem")}});
    // The tabs take the place of the first grid in the window's layout. The position must be read
    // now, because the grid is moved into the NF-e page further down and is then no longer in this
    // layout.
    janela->insertWidget(janela->indexOf(tabela(0)), abas);
    const auto pagina = [this](const char* nome) {
        // The name has to be one of the tabs made just above, since the page's layout is used
        // directly.
        return static_cast<QVBoxLayout*>(findChild<QWidget*>(QString::fromLatin1(nome))->layout());
    };
    pagina("tsvalores")->addWidget(tabela(1));

    // Documents carried: the NF-e keys or the paper invoices, by the referenced model.
    adicionaLinha(pagina("tsdocumentos"),
                  {{ui::combo("rgdocumentos_fiscais", QStringLiteral(" Modelo de Doc. Referenciado "), "MODELO_NF_REFERENCIADA",
                              200, {QStringLiteral("55 - NF-e"), QStringLiteral("01 - Nota Fiscal"),
                                    QStringLiteral("04 - Nota Fiscal de Produtor")},
                              {QStringLiteral("55"), QStringLiteral("01"), QStringLiteral("04")})}});
    abasDocumentos_ = new QTabWidget(this);
    abasDocumentos_->setObjectName(QStringLiteral("pgdocumentos"));
    auto* tsnfe = new QWidget(abasDocumentos_);
    tsnfe->setObjectName(QStringLiteral("tsnfe"));
    (new QVBoxLayout(tsnfe))->addWidget(tabela(0));
    abasDocumentos_->addTab(tsnfe, QStringLiteral("NF-e"));
    auto* tsnota = new QWidget(abasDocumentos_);
    tsnota->setObjectName(QStringLiteral("tsnota_fiscal"));
    new QVBoxLayout(tsnota);
    abasDocumentos_->addTab(tsnota, QStringLiteral("Nota Fiscal"));
    pagina("tsdocumentos")->addWidget(abasDocumentos_);

    // The complement, annulment and substitution tabs each have an edit of their own over the same
    // column, CHAVE_ACESSO_CTE_ORIGINAL. TIPO_CTE can match only one of the three rules, so one of
    // these tabs at most is visible and the column has a single visible editor.
    adicionaLinha(pagina("tscomplementar"),
                  {{ui::edit("edtchave_acesso_cte_original", QStringLiteral("Chave de Acesso do CT-e Original que será complementado"),
                             "CHAVE_ACESSO_CTE_ORIGINAL", 330)}});
    // The annulment's declaration date keeps the creation date: no field for it.
    adicionaLinha(pagina("tsanulacao"),
                  {{ui::edit("edtchave_acesso_cte_anulacao_original",
                             QStringLiteral("Chave de Acesso do CT-e Original (emissão própria)"),
                             "CHAVE_ACESSO_CTE_ORIGINAL", 330)}});
    adicionaLinha(pagina("tssubstituicao"),
                  {{ui::edit("edtchave_acesso_cte_substituido",
                             QStringLiteral("Chave de Acesso do CT-e Original (emissão própria)"),
                             "CHAVE_ACESSO_CTE_ORIGINAL", 330),
                    ui::combo("rgtipo_substituicao", QStringLiteral(" Tipo de Documento que gerou a anulação de valores "),
                              "TIPO_CTE_SUBSTITUICAO", 420, tipos_substituicao_cte(),
                              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")})}});
    // The pages stand in the order of the stored types 1 to 4, but the rules pick them by object
    // name. Reordering them changes the look only, while renaming one cuts it off from its rule.
    abasSubstituicao_ = new QTabWidget(this);
    abasSubstituicao_->setObjectName(QStringLiteral("pgsubstituicao"));
    for (const auto& [nome, titulo] : std::vector<std::pair<const char*, QString>>{
             {"tssubstituicao_cte", QStringLiteral("CT-e")},
             {"tssubstituicao_cte_terceiros", QStringLiteral("CT-e (terceiros)")},
             {"tssubstituicao_nfe", QStringLiteral("NF-e")},
             {"tssubstituicao_nota_papel", QStringLiteral("Nota Fiscal Papel")}}) {
        auto* p = new QWidget(abasSubstituicao_);
        p->setObjectName(QString::fromLatin1(nome));
        new QVBoxLayout(p);
        abasSubstituicao_->addTab(p, titulo);
    }
    pagina("tssubstituicao")->addWidget(abasSubstituicao_);
    formulario().adiciona(ui::memo("mmobservacao_emissor", QStringLiteral("Observações"), "OBSERVACAO_EMISSOR", 600, 120),
                          pagina("tsobservacoes"));
    // This field is bound to no column. AtualizaAbas() writes its text, so it follows the header
    // only when that method runs.
    exibicao(pagina("tsautorizacao"), "edtchave_acesso", QStringLiteral("Chave de Acesso"), 360);
    adicionaLinha(pagina("tsorigem"),
                  {{ui::edit("edtserie_conhecimento_origem", QStringLiteral("Série"), "SERIE_CONHECIMENTO_ORIGEM", 50),
                    ui::edit("edtnumero_conhecimento_origem", QStringLiteral("Número"), "NUMERO_CONHECIMENTO_ORIGEM", 80)}});
    exibicao(pagina("tsorigem"), "edtchave_acesso_origem", QStringLiteral("Chave de Acesso"), 360);
    exibicoes_movimento(*this, {"edtserie_conhecimento_origem", "edtnumero_conhecimento_origem"});

    auto* btncoleta = botao("btncoleta", QStringLiteral("Coleta"));
    auto* btnreentrega = botao("btnreentrega", QStringLiteral("Reentrega"));
    layoutBotoes()->insertWidget(3, btncoleta);
    layoutBotoes()->insertWidget(4, btnreentrega);
    // Two separate conditions govern these buttons. Whether they are visible is decided once,
    // here, by the edition in use; whether they are enabled follows the CT-e's status in
    // AtualizaAbas().
    const bool transportadora = verifica_edicao_cargas();
    btncoleta->setVisible(transportadora);
    btnreentrega->setVisible(transportadora);
    connect(btncoleta, &QPushButton::clicked, this,
            [this] { executa([this] { btncoletaClick(); }); });
    connect(btnreentrega, &QPushButton::clicked, this,
            [this] { executa([this] { btnreentregaClick(); }); });

    // The two dates need the window's filter for the FocusIn step in eventFilter(), which proposes
    // today's date in an empty field.
    for (const char* nome : {"edtemissao", "edtprevisao_entrega"}) {
        campo(QString::fromLatin1(nome))->installEventFilter(this);
    }
    liga_teclas_consulta_movimento(*this);
    // Entering a grid posts the header; from then on its number is the one its lines carry.
    for (std::size_t i = 0; i < declaracao().grades.size(); ++i) {
        // The grid's earlier handler is kept and runs first, so the header is posted while the
        // mode is still the original one. Only then is that mode set aside.
        grade(i).aoEntrar = [this, antes = grade(i).aoEntrar] {
            if (antes) {
                antes();
            }
            static_cast<RegistroConhecimentoTransporte&>(registro()).fixaNumero();
        };
    }
    montaDocumentos();
    montaParticipantes();
    ligaCabecalho();
    ligaValores();
    ligaDocumentos();
    ligaParticipantes();
    // The handlers refresh the tabs on later openings and changes; these two calls set them for
    // the state the window starts in.
    AtualizaAbaTomador();
    AtualizaAbas();
}

bool Tfrmmov_conhecimento_transporte::eventFilter(QObject* alvo, QEvent* evento) {
    // The window test keeps out keys pressed in other dialogs. When enterSalta() has moved the
    // focus the event is consumed, so the base class does not also treat Enter as its ordinary
    // step to the next field.
    if (evento->type() == QEvent::KeyPress && alvo->isWidgetType() &&
        static_cast<QWidget*>(alvo)->window() == this) {
        const auto* k = static_cast<const QKeyEvent*>(evento);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier &&
            enterSalta(static_cast<QWidget*>(alvo))) {
            return true;
        }
    }
    // A date field entered empty (or holding no valid date) proposes today.
    if (evento->type() == QEvent::FocusIn && emEdicao()) {
        const char* coluna = alvo == campo(QStringLiteral("edtemissao"))            ? "EMISSAO"
                             : alvo == campo(QStringLiteral("edtprevisao_entrega")) ? "PREVISAO_ENTREGA"
                                                                                     : nullptr;
        db::ClientDataSet& c = cabecalho();
        if (coluna && c.active() && (c.fieldByName(coluna).isNull() || !c.fieldByName(coluna).asDate().isValid())) {
            // A stored row that is merely being shown has to enter the edit state before a field
            // can be written.
            if (c.state() == db::ClientDataSet::State::Browse) {
                c.edit();
            }
            // The column gets today at midnight, the same form novoRegistro() uses for EMISSAO,
            // whose time of day is kept apart in HORA.
            c.fieldByName(coluna).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        }
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

bool Tfrmmov_conhecimento_transporte::enterSalta(QWidget* alvo) {
    // From the ICMS amount straight to the value lines; from the policy number to the taker when
    // the CT-e has one of its own.
    if (alvo == campo(QStringLiteral("edtvalor_icms"))) {
        // The page is brought to the front before the focus is moved, because a widget on a hidden
        // page cannot take the focus.
        abas()->setCurrentWidget(findChild<QWidget*>(QStringLiteral("tsvalores")));
        tabela(1)->setFocus(Qt::TabFocusReason);
        return true;
    }
    QWidget* tomador = findChild<QWidget*>(QStringLiteral("tstomador"));
    // The jump depends on the taker tab being visible, which AtualizaAbaTomador() allows only for
    // an "Outro" taker. Otherwise the method returns false and Enter does its ordinary work.
    if (alvo == campo(QStringLiteral("edtnumero_apolice")) && abas()->isTabVisible(abas()->indexOf(tomador))) {
        focaCampo(QStringLiteral("edttomador"));
        return true;
    }
    return false;
}

void Tfrmmov_conhecimento_transporte::ligaCabecalho() {
    db::ClientDataSet& c = cabecalho();
    // Run once below for the dataset as it stands and again after each opening, so the fields have
    // their handlers in both cases. It asks for the header anew instead of capturing the local
    // reference.
    const auto liga = [this] {
        db::ClientDataSet& c = cabecalho();
        // The typed text goes to the handler instead of straight into the field, so
        // naturezaDigitada() and tributoDigitado() have to store or clear the value themselves.
        c.fieldByName("NATUREZA_OPERACAO").onSetText = [this](db::Field& f, const QString& t) { naturezaDigitada(f, t); };
        c.fieldByName("TRIBUTO_ICMS").onSetText = [this](db::Field& f, const QString& t) { tributoDigitado(f, t); };
        // AplicaNaturezaOperacao() also writes this column. There the calculando_ flag makes the
        // call return at once, and the totals run a single time at its end.
        c.fieldByName("ALIQUOTA_ICMS").onChange = [this](db::Field&) { CalculaTotais(); };
        for (const char* coluna : {"TIPO_CTE", "TIPO_SERVICO_CTE", "MODELO_NF_REFERENCIADA", "TIPO_CTE_SUBSTITUICAO",
                                   "TIPO_TOMADOR", "SERIE_CONHECIMENTO_ORIGEM", "NUMERO_CONHECIMENTO_ORIGEM"}) {
            c.fieldByName(coluna).onChange = [this](db::Field&) {
                AtualizaAbaTomador();
                AtualizaAbas();
            };
        }
    };
    // The lambda copies the handler already present before it takes its place, so the family's own
    // work still runs, and runs first. The other handlers below are chained the same way; a plain
    // assignment would lose that work.
    c.afterOpen = [this, liga, antes = c.afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        liga();
        // A CT-e stored with the company's "Outros" shows the window's "Outro" and its taker tab,
        // without counting as a change of the user's.
        const QString tomador = ds.isEmpty() ? QString() : texto_campo_transporte(ds.fieldByName("TIPO_TOMADOR"));
        // "Outros" becomes "Outro" and is rewritten, while "Remetente" is already in its normal
        // form and skips the block. Requiring Browse and an empty change log means that the merge
        // below can absorb nothing but this one correction.
        if (!tomador.isEmpty() && normaliza_tipo_tomador(tomador) != tomador &&
            ds.state() == db::ClientDataSet::State::Browse && ds.changeCount() == 0) {
            ds.edit();
            ds.fieldByName("TIPO_TOMADOR").setValue(normaliza_tipo_tomador(tomador));
            ds.post();
            // Takes the correction into the base data, so changeCount() is back at 0 and the CT-e
            // just opened does not look edited.
            ds.mergeChangeLog();
        }
        AtualizaAbaTomador();
        AtualizaAbas();
    };
    liga();
    c.beforePost = [this, antes = c.beforePost](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        // The company's "Outros" is the window's "Outro": the taker a party of its own.
        const QString tomador = texto_campo_transporte(ds.fieldByName("TIPO_TOMADOR"));
        if (!tomador.isEmpty() && normaliza_tipo_tomador(tomador) != tomador) {
            ds.fieldByName("TIPO_TOMADOR").setValue(normaliza_tipo_tomador(tomador));
        }
        AtualizaAbaTomador();
        AtualizaAbas();
        // The sharing is worked out on each post from the taker, base and rate being posted. The
        // method only sets header fields and neither edits nor posts, which is what allows it to
        // run inside a post.
        CalculaPartilhaICMS();
    };
}

void Tfrmmov_conhecimento_transporte::ligaValores() {
    db::ClientDataSet& v = registro().detalhe(1);
    const auto liga = [this] {
        registro().detalhe(1).fieldByName("CONHECIMENTO_TIPO_VALOR").onSetText = [this](db::Field& f, const QString& t) {
            tipoValorDigitado(f, t);
        };
    };
    v.afterOpen = [liga, antes = v.afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        liga();
    };
    liga();
    v.onNewRecord = [antes = v.onNewRecord](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        l.fieldByName("VALOR").setValue(0.0);
    };
    // Totals follow posted and deleted lines. An amount still being typed is not in TOTAL until
    // its line is posted.
    v.afterPost = [this, antes = v.afterPost](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        CalculaTotais();
    };
    v.afterDelete = [this, antes = v.afterDelete](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        CalculaTotais();
    };
    // Another workstation holding the CT-e keeps its lines.
    v.beforeDelete = [this, antes = v.beforeDelete](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        if (registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado) {
            bloqueiaRegistro();
        }
    };
}

void Tfrmmov_conhecimento_transporte::tipoValorDigitado(db::Field& f, const QString& texto) {
    db::ClientDataSet& l = registro().detalhe(1);
    // Text that is no whole number skips the query and is treated like an unknown code: the type,
    // its description and its SOMA_TOTAL are cleared together, so a line does not keep the
    // description of a type it no longer has.
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    const QStringList t =
        ok ? le_linha_cte("SELECT DESCRICAO, SOMA_TOTAL FROM CAD_CONHECIMENTO_TIPO_VALOR WHERE CADASTRO = :CADASTRO",
                          db::Value(codigo), 2)
           : QStringList();
    if (t.isEmpty()) {
        f.clear();
        l.fieldByName("CONHECIMENTO_TIPO_VALOR_DESC").clear();
        l.fieldByName("SOMA_TOTAL").clear();
        return;
    }
    f.setValue(codigo);
    l.fieldByName("CONHECIMENTO_TIPO_VALOR_DESC").setValue(t[0]);
    // The type's flag is copied into the line, and CalculaTotais() reads the copy. Changing the
    // registration later does not alter lines already entered; the code has to be entered again
    // for the new flag to count.
    l.fieldByName("SOMA_TOTAL").setValue(t[1]);
}

void Tfrmmov_conhecimento_transporte::consultaTipoValor() {
    // The lookup hands its choice back through this global. Zeroing it first means that closing
    // the lookup without choosing leaves 0, and an earlier choice is not taken for this one.
    codigo_retorno = 0;
    abreTela(QStringLiteral("frmcons_conhecimento_transporte_tipo_valor"), this);
    if (codigo_retorno < 1) {
        return;
    }
    db::ClientDataSet& l = registro().detalhe(1);
    if (l.state() == db::ClientDataSet::State::Browse) {
        l.edit();
    }
    db::Field& f = l.fieldByName("CONHECIMENTO_TIPO_VALOR");
    // Calling the field's own handler sends the chosen code down the same path as a typed one, so
    // the description and the SOMA_TOTAL flag are filled too.
    f.onSetText(f, QString::number(codigo_retorno));
    if (auto* t = tabela(1)) {
        // Moves on to column 2, the amount, just as the column skip does after a typed code.
        t->setCurrentIndex(t->model()->index(t->currentIndex().row(), 2));
    }
}

void Tfrmmov_conhecimento_transporte::cadastroTipoValor() {
    const db::ClientDataSet& l = registro().detalhe(1);
    const db::Field& f = const_cast<db::ClientDataSet&>(l).fieldByName("CONHECIMENTO_TIPO_VALOR");
    // Passes the line's code to the registration screen through a session global, with 0 when the
    // line has no type. It is set back to 0 afterwards, so the next screen does not inherit it.
    codigo_registro_atual = l.active() && !f.isNull() ? f.asInteger() : 0;
    abreTela(QStringLiteral("frmcad_conhecimento_transporte_tipo_valor"), this);
    codigo_registro_atual = 0;
}

void Tfrmmov_conhecimento_transporte::naturezaDigitada(db::Field& f, const QString& texto) {
    if (le_natureza_transporte(texto)) {
        AplicaNaturezaOperacao(texto.trimmed());
        return;
    }
    db::ClientDataSet& c = cabecalho();
    // An unknown nature takes the ICMS tax code with it, because that code comes from the nature's
    // registration and would otherwise stay behind without its source.
    f.clear();
    for (const char* coluna : {"DESCRICAO_NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_NOTA_FISCAL", "TRIBUTO_ICMS",
                               "DESCRICAO_TRIBUTO_ICMS"}) {
        c.fieldByName(coluna).clear();
    }
    // A code typed and gone without a word would look like a slip of the keyboard.
    if (texto.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        // The input mask can leave its dots in an emptied field. Text without a digit therefore
        // counts as a cleared field and raises no message.
        mostra_mensagem(QStringLiteral("Natureza da Operação %1 não Cadastrada nesta Empresa: cadastre-a (F3) ou "
                                       "escolha uma das cadastradas (F4). Verifique...")
                            .arg(texto.trimmed()));
    }
}

// Typed codes go through the fields' own handlers; these serve F4, F3 and the buttons, only
// while the CT-e is being changed and may be saved.
void Tfrmmov_conhecimento_transporte::ligaNaturezaTributo() {
    const auto editavel = [this] { return emEdicao() && permite_gravar_tela; };
    // One base name finds both controls: "natureza_operacao" gives the edit edtnatureza_operacao
    // and the button sbnatureza_operacao.
    const auto liga = [this, &editavel](const char* nome, const char* coluna, const char* descricao,
                                        forms::Catalogo cat) {
        cat.pelo_campo = true;
        cat.sem_digitacao = true;
        const QString n = QString::fromLatin1(nome);
        new forms::CampoCodigo(this, qobject_cast<QLineEdit*>(campo(QStringLiteral("edt") + n)),
                               findChild<QToolButton*>(QStringLiteral("sb") + n), cabecalho(), coluna,
                               descricao, std::move(cat), editavel);
    };
    forms::Catalogo natureza;
    natureza.tela_consulta = QStringLiteral("frmcons_natureza_operacao");
    natureza.tela_cadastro = QStringLiteral("frmcad_natureza_operacao");
    // Eight characters, the length of the mask #.###.## used on this field.
    natureza.largura_texto = 8;
    natureza.aplica = [this](const db::Value& codigo, bool) {
        const QString c = codigo.isNull() ? QString() : codigo.asString();
        // A null code and a code that is not registered end the same way, with the nature and the
        // columns that depend on it cleared. A valid one is left to AplicaNaturezaOperacao(),
        // which enters the edit state by itself.
        if (!c.isEmpty() && le_natureza_transporte(c)) {
            AplicaNaturezaOperacao(c);
            return;
        }
        db::ClientDataSet& cab = cabecalho();
        if (cab.state() == db::ClientDataSet::State::Browse) {
            cab.edit();
        }
        for (const char* coluna : {"NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_NOTA_FISCAL",
                                   "TRIBUTO_ICMS", "DESCRICAO_TRIBUTO_ICMS"}) {
            cab.fieldByName(coluna).clear();
        }
    };
    liga("natureza_operacao", "NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO", std::move(natureza));
    forms::Catalogo tributo;
    tributo.tela_consulta = QStringLiteral("frmcons_tributo_icms");
    tributo.tela_cadastro = QStringLiteral("frmcad_tributo_icms");
    tributo.largura_texto = 3;
    tributo.pesquisa_descricao = true;
    tributo.aplica = [this](const db::Value& codigo, bool) {
        // tributoDigitado() writes to the header without changing its state, since typing has
        // already put it in edit. A code chosen in the lookup can arrive while the header is in
        // Browse, so the edit is started here.
        db::ClientDataSet& cab = cabecalho();
        if (cab.state() == db::ClientDataSet::State::Browse) {
            cab.edit();
        }
        tributoDigitado(cab.fieldByName("TRIBUTO_ICMS"), codigo.isNull() ? QString() : codigo.asString());
    };
    liga("tributo_icms", "TRIBUTO_ICMS", "DESCRICAO_TRIBUTO_ICMS", std::move(tributo));
}

void Tfrmmov_conhecimento_transporte::tributoDigitado(db::Field& f, const QString& texto) {
    // Blank text is not looked up at all; it gives the same empty list as a code with no
    // registration.
    const QStringList t = texto.trimmed().isEmpty()
                              ? QStringList()
                              : le_linha_cte("SELECT DESCRICAO FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = :CADASTRO",
                                             db::Value(texto.trimmed()), 1);
    // A code that is not registered is stored as null and not as typed, and the description goes
    // with it, so TRIBUTO_ICMS holds either a registered code or nothing.
    f.setValue(t.isEmpty() ? db::Value() : db::Value(texto.trimmed()));
    cabecalho().fieldByName("DESCRICAO_TRIBUTO_ICMS").setValue(t.isEmpty() ? db::Value() : db::Value(t[0]));
    CalculaTotais();
}

bool Tfrmmov_conhecimento_transporte::incideIcms(const QString& incide_natureza) {
    // The answer depends on the recipient as well as on the nature, so it can differ for the same
    // nature once DESTINATARIO changes.
    return incide_icms_transporte(incide_natureza, cabecalho().fieldByName("DESTINATARIO").value());
}

void Tfrmmov_conhecimento_transporte::CalculaTotais() {
    db::ClientDataSet& c = cabecalho();
    db::ClientDataSet& valores = registro().detalhe(1);
    // The flag stops the method from calling itself through the field handlers it sets off. A new
    // CT-e in the Insert state counts as a row although the dataset still reports itself empty;
    // without that exception a new CT-e would get no totals.
    if (calculando_ || !c.active() || (c.isEmpty() && c.state() != db::ClientDataSet::State::Insert)) {
        return;
    }
    calculando_ = true;
    // The destructor clears the flag on every way out, including the early return when no ICMS is
    // due and an exception. A flag left set would silence all later calculations.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{calculando_};
    // A second cursor: the user's place in the grid stays where it is.
    std::int64_t soma = 0;
    if (valores.active()) {
        db::ClientDataSet cursor;
        cursor.cloneCursor(valores);
        for (cursor.first(); !cursor.eof(); cursor.next()) {
            // Only lines whose type was marked "Sim" add to the total. The others stay in the
            // grid, and avisoTotalZerado() speaks up when they are all there is.
            if (texto_campo_transporte(cursor.fieldByName("SOMA_TOTAL")) == QLatin1String("Sim")) {
                // Amounts are added as whole ten-thousandths, so binary fractions do not pile up.
                // Three lines of 0.10 add up to 3000 and give 0.30, where adding doubles would
                // give slightly more.
                soma += std::llround(valor_campo_transporte(cursor.fieldByName("VALOR")) * 10000.0);
            }
        }
    }
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    const double total = static_cast<double>(soma) / 10000.0;
    c.fieldByName("TOTAL").setValue(total);
    const auto natureza = le_natureza_transporte(texto_campo_transporte(c.fieldByName("NATUREZA_OPERACAO")));
    // An unknown or empty nature passes an empty flag. When no ICMS is due the base and the amount
    // are set to zero, so values from an earlier nature do not remain beside the new total.
    if (!incideIcms(natureza ? natureza->incide : QString())) {
        c.fieldByName("BASE_ICMS").setValue(0.0);
        c.fieldByName("VALOR_ICMS").setValue(0.0);
        return;
    }
    const double base = arredonda_valor(total);
    c.fieldByName("BASE_ICMS").setValue(base);
    // With a total of 1500.00 and a rate of 12, the base is 1500.00 and the tax 1500 / 100 * 12 =
    // 180.00.
    c.fieldByName("VALOR_ICMS").setValue(arredonda_valor(base / 100.0 * valor_campo_transporte(c.fieldByName("ALIQUOTA_ICMS"))));
}

void Tfrmmov_conhecimento_transporte::AplicaNaturezaOperacao(const QString& codigo) {
    const auto n = le_natureza_transporte(codigo);
    if (!n) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    // The earlier value is kept and put back, not simply set to false, so a call made during a
    // running calculation does not lift that calculation's guard.
    const bool antes = calculando_;
    calculando_ = true;  // the rate below is set once, then the totals run
    c.fieldByName("NATUREZA_OPERACAO").setValue(codigo.trimmed());
    c.fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(n->descricao);
    c.fieldByName("DESCRICAO_NATUREZA_NOTA_FISCAL").setValue(n->descricao_nota);
    c.fieldByName("TRIBUTO_ICMS").setValue(n->tributo.isEmpty() ? db::Value() : db::Value(n->tributo));
    c.fieldByName("DESCRICAO_TRIBUTO_ICMS").setValue(n->descricao_tributo.isEmpty() ? db::Value()
                                                                                    : db::Value(n->descricao_tributo));
    // The rate starts from zero, so a nature without ICMS does not keep the rate of the one before
    // it.
    c.fieldByName("ALIQUOTA_ICMS").setValue(0.0);
    if (incideIcms(n->incide)) {
        // The rate is chosen from the recipient's state, CNPJ/CPF and registration as the header
        // holds them at this moment, so the recipient has to be loaded before the nature is
        // applied for it to count.
        c.fieldByName("ALIQUOTA_ICMS")
            .setValue(aliquota_icms_transporte(texto_campo_transporte(c.fieldByName("ESTADO_DESTINATARIO")),
                                               texto_campo_transporte(c.fieldByName("CNPJ_CPF_DESTINATARIO")),
                                               texto_campo_transporte(c.fieldByName("IE_RG_DESTINATARIO"))));
    }
    // The flag must be restored before the call, because CalculaTotais() returns at once while it
    // is set.
    calculando_ = antes;
    CalculaTotais();
}

void Tfrmmov_conhecimento_transporte::CalculaPartilhaICMS() {
    db::ClientDataSet& c = cabecalho();
    // The seven columns are zeroed first because the method can leave early. A CT-e whose taker no
    // longer calls for sharing would otherwise keep the figures of its last post.
    for (const char* coluna : {"ALIQUOTA_ICMS_DESTINO", "ALIQUOTA_FCP_DESTINO", "ALIQUOTA_INTERESTADUAL",
                               "BASE_ICMS_DESTINO", "VALOR_FCP_DESTINO", "VALOR_ICMS_INTER_ORIGEM",
                               "VALOR_ICMS_INTER_DESTINO"}) {
        c.fieldByName(coluna).setValue(0.0);
    }
    const QString estado_empresa = coluna_empresa_transporte("ESTADO");
    const QString estado_tomador = texto_campo_transporte(c.fieldByName("ESTADO_TOMADOR"));
    const QString consumidor = texto_campo_transporte(c.fieldByName("CONSUMIDOR_FINAL"));
    const QString natureza = texto_campo_transporte(c.fieldByName("NATUREZA_OPERACAO"));
    const double partilha = obtem_percentual_partilha_icms_cte(estado_empresa, estado_tomador, consumidor,
                                                               texto_campo_transporte(c.fieldByName("TIPO_IE_TOMADOR")), natureza);
    // A negative percentage is stored as 0, and it ends the method just as 0 does.
    c.fieldByName("PERCENTUAL_PARTILHA").setValue(partilha > 0 ? partilha : 0.0);
    if (partilha <= 0) {
        return;
    }
    const double base = valor_campo_transporte(c.fieldByName("BASE_ICMS"));
    const double aliquota = valor_campo_transporte(c.fieldByName("ALIQUOTA_ICMS"));
    // With both a base and a rate the tax amounts are worked out. Without one of them only the
    // rates and the base are filled, in the part after this block.
    if (base > 0 && aliquota > 0) {
        const QString tributo = QStringLiteral("000");
        const double destino = obtem_aliquota_icms_destino(natureza, consumidor, {}, estado_empresa, estado_tomador,
                                                           tributo, aliquota);
        const double fcp = obtem_aliquota_fcp(natureza, consumidor, estado_empresa, estado_tomador, tributo, aliquota);
        const double inter = obtem_aliquota_interestadual(natureza, consumidor, estado_empresa, estado_tomador, tributo,
                                                          aliquota);
        const double base_destino = arredonda_valor(base);
        // For a destination rate of 18, an interstate rate of 12 and a base of 1000.00 the
        // difference is 60.00. With a sharing percentage of 40 the origin gets 60 * 60 / 100 =
        // 36.00 and the destination 60 * 40 / 100 = 24.00. With 100 the destination gets it all.
        const double diferenca = (destino - inter) * base_destino / 100.0;
        c.fieldByName("ALIQUOTA_ICMS_DESTINO").setValue(destino);
        c.fieldByName("ALIQUOTA_FCP_DESTINO").setValue(fcp);
        c.fieldByName("ALIQUOTA_INTERESTADUAL").setValue(inter);
        c.fieldByName("BASE_ICMS_DESTINO").setValue(base_destino);
        c.fieldByName("VALOR_FCP_DESTINO").setValue(arredonda_valor(fcp / 100.0 * base_destino));
        c.fieldByName("VALOR_ICMS_INTER_ORIGEM").setValue(arredonda_valor(diferenca * (100.0 - partilha) / 100.0));
        c.fieldByName("VALOR_ICMS_INTER_DESTINO").setValue(arredonda_valor(diferenca * partilha / 100.0));
        return;
    }
    // Here the base comes from TOTAL, since BASE_ICMS or the rate is zero. The FCP amount and the
    // origin and destination amounts keep the zeros written at the top.
    c.fieldByName("ALIQUOTA_ICMS_DESTINO")
        .setValue(obtem_aliquota_icms_destino_cte(natureza, consumidor, {}, estado_empresa, estado_tomador));
    c.fieldByName("ALIQUOTA_FCP_DESTINO")
        .setValue(obtem_aliquota_fcp_cte(natureza, consumidor, estado_empresa, estado_tomador));
    c.fieldByName("ALIQUOTA_INTERESTADUAL")
        .setValue(obtem_aliquota_interestadual_cte(natureza, consumidor, estado_empresa, estado_tomador));
    c.fieldByName("BASE_ICMS_DESTINO").setValue(arredonda_valor(valor_campo_transporte(c.fieldByName("TOTAL"))));
}

void Tfrmmov_conhecimento_transporte::AtualizaAbaTomador() {
    db::ClientDataSet& c = cabecalho();
    // Field handlers and openings can call this before the tabs are made or while the header is
    // closed; there is nothing to show then.
    if (!abas() || !c.active()) {
        return;
    }
    // Without a row the tab is hidden and the taker column is not read at all. A record being
    // inserted counts as a row.
    const bool linha = !c.isEmpty() || c.state() == db::ClientDataSet::State::Insert;
    QWidget* p = findChild<QWidget*>(QStringLiteral("tstomador"));
    const int i = abas()->indexOf(p);
    const bool outro = linha && tomadorOutro(c);
    abas()->setTabVisible(i, outro);
    abas()->setTabEnabled(i, outro);
}

void Tfrmmov_conhecimento_transporte::AtualizaAbas() {
    db::ClientDataSet& c = cabecalho();
    if (!abas() || !c.active()) {
        return;
    }
    const bool linha = !c.isEmpty() || c.state() == db::ClientDataSet::State::Insert;
    for (const RegraAbaCte& r : regras_abas_cte()) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(r.elemento));
        if (!w) {
            continue;
        }
        // The row test comes first, so with an empty header no rule reads a field, all the
        // governed tabs are hidden and the buttons are disabled.
        const bool sim = linha && r.quando(c);
        if (r.efeito == EfeitoAbaCte::Habilitado) {
            w->setEnabled(sim);
            continue;
        }
        // QTabWidget keeps its pages inside an internal stacked widget, so the tab widget is the
        // page's grandparent. Going up from the page lets one loop serve the main tabs and both
        // inner sets.
        auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (!abas) {
            continue;
        }
        const int i = abas->indexOf(w);
        abas->setTabVisible(i, sim);
        abas->setTabEnabled(i, sim);
        // Only the inner pages are brought to the front. A main tab is merely shown or hidden, so
        // changing the CT-e's purpose does not carry the user away from the tab being filled in.
        if (sim && r.efeito == EfeitoAbaCte::PaginaAtiva) {
            abas->setCurrentIndex(i);
        }
    }
    if (auto* chave = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtchave_acesso")))) {
        // The stored identification begins with the 44-digit access key, and whatever follows
        // belongs to the file's name and is cut off. Before the identification exists the field is
        // empty.
        chave->setText(linha ? texto_campo_transporte(c.fieldByName("IDENTIFICACAO_ARQUIVO_XML_CTE")).left(44) : QString());
    }
    if (auto* origem = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtchave_acesso_origem")))) {
        // ARQUIVO_ORIGEM comes from the join in the header's SELECT, so it shows the origin as it
        // was when this CT-e was opened.
        origem->setText(linha ? texto_campo_transporte(c.fieldByName("ARQUIVO_ORIGEM")).left(44) : QString());
    }
}

void Tfrmmov_conhecimento_transporte::antesLimpar() {
    // A new CT-e goes under the company's CT-e series.
    serie_documento = coluna_empresa_transporte("SERIE_CTE");
}

void Tfrmmov_conhecimento_transporte::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime hoje(agora.date(), QTime(0, 0));
    // An empty company setting is written as null and not as an empty text, so the column reads as
    // not informed.
    const auto empresa = [&c](const char* coluna, const char* da_empresa) {
        const QString v = coluna_empresa_transporte(da_empresa);
        c.fieldByName(coluna).setValue(v.isEmpty() ? db::Value() : db::Value(v));
    };
    // Drawn with the provisional number. The save passes the row to confirma_codigo_numerico()
    // once the final number is known.
    c.fieldByName("CODIGO_NUMERICO").setValue(fiscal::CodigoNumericoAleatorio(c.fieldByName("NUMERO").asInteger()));
    c.fieldByName("STATUS").setValue(kStatusPendente);
    // At 14:37 EMISSAO holds the day at 00:00 and HORA the text "14:37". Both come from the same
    // clock reading, so they cannot fall on different sides of midnight.
    c.fieldByName("EMISSAO").setValue(hoje);
    c.fieldByName("HORA").setValue(agora.time().toString(QStringLiteral("HH:mm")));
    c.fieldByName("TIPO_CTE").setValue(QStringLiteral("CT-e Normal"));
    c.fieldByName("FORMA_EMISSAO_CTE").setValue(QStringLiteral("Normal"));
    empresa("FORMA_PAGAMENTO", "FORMA_PAGAMENTO_CTE");
    c.fieldByName("MODALIDADE_CTE").setValue(QStringLiteral("Rodoviário"));
    c.fieldByName("TIPO_SERVICO_CTE").setValue(QStringLiteral("Normal"));
    c.fieldByName("TIPO_RETIRADA_MERCADORIA").setValue(QStringLiteral("Não"));
    c.fieldByName("TIPO_NOTA_FISCAL").setValue(QStringLiteral("NFe"));
    empresa("PRODUTO_PREDOMINANTE", "PRODUTO_PADRAO_CTE");
    const QString serie_nota = coluna_empresa_transporte("SERIE_NOTA_FISCAL_VENDA");
    c.fieldByName("SERIE_NOTA").setValue(serie_nota.isEmpty() ? db::Value() : db::Value(serie_nota.toInt()));
    const QString tomador = coluna_empresa_transporte("TOMADOR_CTE");
    // A company without a default taker starts from "Outros", normalised to "Outro". That opens
    // the taker tab and makes valida() ask for a TOMADOR.
    c.fieldByName("TIPO_TOMADOR").setValue(normaliza_tipo_tomador(tomador.isEmpty() ? QStringLiteral("Outros") : tomador));
    // An unset default reads as 0 and loads nobody, leaving the sender for the clerk to fill in.
    if (const int remetente = coluna_empresa_transporte("REMETENTE_PADRAO_CTE").toInt(); remetente > 0) {
        CarregaParticipante(remetente, QStringLiteral("REMETENTE"));
    }
    c.fieldByName("DATA_DECLARACAO_ANULACAO").setValue(agora.date());
    c.fieldByName("MODELO_NF_REFERENCIADA").setValue(QStringLiteral("55"));
    c.fieldByName("CONSUMIDOR_FINAL").setValue(QStringLiteral("1"));
    AtualizaAbaTomador();
    AtualizaAbas();
}

void Tfrmmov_conhecimento_transporte::podeAlterar() {
    recusa_alteracao_conhecimento(*this, texto_campo_transporte(cabecalho().fieldByName("STATUS")));
}

void Tfrmmov_conhecimento_transporte::valida() {
    db::ClientDataSet& c = cabecalho();
    // By the time this runs the failed check has normally shown its own message, so it only puts
    // the focus on the control and throws Abort to end the save.
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    const auto texto = [&c](const char* coluna) { return texto_campo_transporte(c.fieldByName(coluna)); };
    // A code below 1 is turned into empty text, so a party stored as 0 is refused just like one
    // left null.
    const auto codigo = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() || f.asInteger() < 1 ? QString() : f.asString();
    };
    // A date column empty or invalid: its message.
    const auto data_invalida = [&c](const char* coluna, const QString& rotulo) {
        return std::function<bool()>([&c, coluna, rotulo] {
            const db::Field& f = c.fieldByName(coluna);
            if (!f.isNull() && f.asDate().isValid()) {
                return false;
            }
            mostra_mensagem(rotulo + QStringLiteral(" não Informado ou Inválido. Verifique..."));
            return true;
        });
    };
    recusa_status_gravacao_conhecimento(*this, texto("STATUS"));
    // The checks in the order the clerk meets the fields, each stopping on its own.
    struct CheckCte {
        const char* controle;
        std::function<bool()> falha;  // shows its message
    };
    // The list holds functions and not results: each check runs only when the loop reaches it, so
    // the clerk sees one message at a time, for the first field that fails.
    const std::vector<CheckCte> checks{
        {"edtremetente", [&] { return verifica_campo_nao_informado(codigo("REMETENTE"), QStringLiteral("Remetente")); }},
        {"edtemissao", data_invalida("EMISSAO", QStringLiteral("Data da Emissão"))},
        {"edtdestinatario",
         [&] { return verifica_campo_nao_informado(codigo("DESTINATARIO"), QStringLiteral("Destinatário")); }},
        {"edtproduto_predominante",
         [&] {
             return verifica_campo_nao_informado(texto("PRODUTO_PREDOMINANTE"), QStringLiteral("Produto Predominante"));
         }},
        {"edtprevisao_entrega", data_invalida("PREVISAO_ENTREGA", QStringLiteral("Data da Previsão de Entrega"))},
        {"edtnatureza_operacao",
         [&] { return verifica_campo_nao_informado(texto("NATUREZA_OPERACAO"), QStringLiteral("Natureza Operação")); }},
        {"edttributo_icms",
         [&] { return verifica_campo_nao_informado(texto("TRIBUTO_ICMS"), QStringLiteral("Tributo do Icms")); }},
        // "Outro" is a taker of its own: without it the CT-e could never pass the layout.
        {"edttomador",
         [&] {
             // The taker's code is examined only for "Outro". With "Remetente", for example, the
             // first half is false and no message is shown.
             return tomadorOutro(c) && verifica_campo_nao_informado(codigo("TOMADOR"), QStringLiteral("Tomador"));
         }},
        {"edtchave_acesso_cte_original",
         [&] {
             return texto("TIPO_CTE") == QStringLiteral("CT-e de Complemento de Valores") &&
                    verifica_campo_nao_informado(texto("CHAVE_ACESSO_CTE_ORIGINAL"),
                                                 QStringLiteral("Chave de Acesso do CT-e Original"));
         }},
    };
    for (const CheckCte& k : checks) {
        if (k.falha()) {
            para(k.controle);
        }
    }
    // Posting the header on the way into a grid is no final save, so the questions below wait
    // until the save button has the focus. A CT-e being generated from a goods receipt leaves here
    // too and is not asked anything.
    if (gerandoRecebimento_ || !campo(QStringLiteral("btngravar"))->hasFocus()) {
        return;
    }
    db::ClientDataSet& valores = registro().detalhe(1);
    bool tem_valor = false;
    if (valores.active()) {
        db::ClientDataSet cursor;
        cursor.cloneCursor(valores);
        for (cursor.first(); !cursor.eof() && !tem_valor; cursor.next()) {
            tem_valor = !cursor.fieldByName("CONHECIMENTO_TIPO_VALOR").isNull();
        }
        const auto estado = valores.state();
        // A line still being typed may not have been posted, so its type is read from the dataset
        // itself and not from the cloned cursor.
        tem_valor = tem_valor || ((estado == db::ClientDataSet::State::Insert || estado == db::ClientDataSet::State::Edit) &&
                                  !valores.fieldByName("CONHECIMENTO_TIPO_VALOR").isNull());
    }
    if (!tem_valor &&
        !mostra_confirmacao(QStringLiteral("Não foram informados os componentes do valor da prestação de serviço. "
                                           "Deseja continuar assim mesmo?"))) {
        throw Abort();
    }
    // The notice is empty when there is nothing to warn about, and then no question is asked.
    // Answering no puts the clerk on the value lines and ends the save.
    if (const QString aviso = avisoTotalZerado(); !aviso.isEmpty() && !mostra_confirmacao(aviso, true)) {
        focaCampo(QStringLiteral("dbvalor_servico"));
        throw Abort();
    }
    // Zero is accepted here and for the invoice total; a negative amount sends the clerk back to
    // its field.
    if (valor_campo_transporte(c.fieldByName("QUANTIDADE_NOTA_FISCAL")) < 0) {
        para("edtquantidade_nota_fiscal");
    }
    if (valor_campo_transporte(c.fieldByName("TOTAL_NOTA_FISCAL")) < 0) {
        para("edttotal_nota_fiscal");
    }
    if (verifica_campo_nao_informado(texto("UNIDADE_NOTA_FISCAL"), QStringLiteral("Unidade NF"))) {
        para("cbunidade_nota_fiscal");
    }
}

// Lines that hold money but none of whose types adds to the total (as the seeded "FRETE PESO"):
// the CT-e would go to the authority with a service value of 0.
QString Tfrmmov_conhecimento_transporte::avisoTotalZerado() {
    db::ClientDataSet& valores = registro().detalhe(1);
    // The total is compared in whole cents, so a remainder such as 0.004 rounds to 0 and counts as
    // a zeroed total.
    if (!valores.active() || std::llround(valor_campo_transporte(cabecalho().fieldByName("TOTAL")) * 100.0) != 0) {
        return {};
    }
    std::int64_t fora = 0;
    QStringList tipos;
    db::ClientDataSet cursor;
    cursor.cloneCursor(valores);
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        const std::int64_t v = std::llround(valor_campo_transporte(cursor.fieldByName("VALOR")) * 10000.0);
        // Lines without money, and lines that do add to the total, have no part in the warning.
        // What is left is the money the CT-e would not show.
        if (v == 0 || texto_campo_transporte(cursor.fieldByName("SOMA_TOTAL")) == QLatin1String("Sim")) {
            continue;
        }
        fora += v;
        const QString tipo = texto_campo_transporte(cursor.fieldByName("CONHECIMENTO_TIPO_VALOR_DESC")).trimmed();
        // A line with an amount but no type is listed as "sem tipo". Each name appears once: lines
        // of 200.00 and 150.00, both "FRETE PESO", give a sum of 350.00 and a single name.
        const QString nome = tipo.isEmpty() ? QStringLiteral("sem tipo") : tipo;
        if (!tipos.contains(nome)) {
            tipos << nome;
        }
    }
    if (fora == 0) {
        return {};
    }
    return QStringLiteral("O Total do Conhecimento de Transporte ficou em R$ 0,00: os R$ %1 lançados nos valores (%2) "
                          "são de tipos que não somam ao total, e o CT-e seria emitido com o valor da prestação "
                          "zerado. Para que somem, marque \"Soma Total\" como \"Sim\" no Cadastro dos Tipos de "
                          "Valor do Conhecimento de Transporte (F3 na coluna do tipo). Deseja gravar assim mesmo?")
        .arg(formata_numero(static_cast<double>(fora) / 10000.0, 2, true), tipos.join(QStringLiteral(", ")));
}

void Tfrmmov_conhecimento_transporte::gravaJunto(db::ClientDataSet* linhas) {
    // Only the pointer is kept, so the rows have to outlive the save or be withdrawn with a null,
    // as the destructor does.
    static_cast<RegistroConhecimentoTransporte&>(registro()).junto = linhas;
}

void Tfrmmov_conhecimento_transporte::aposGravar() {
    // Cleared at every save, so a failure of an earlier generation is not taken for one of this
    // save.
    geracaoFalhou_ = false;
    if (NumeroRecebimento > 0) {
        geraXmlRecebimento();  // a CT-e of a goods receipt is generated without asking
        return;
    }
    const QString status = texto_campo_transporte(cabecalho().fieldByName("STATUS"));
    // Any status other than "CTE Pendente" means that an XML was generated before, so the question
    // speaks of doing it again.
    const QString pergunta =
        status != kStatusPendente
            ? QStringLiteral("O Conhecimento de Transporte já se Encontra com o Arquivo XML Gerado. Desejas Gerar o "
                             "Arquivo XML Novamente ?")
            : QStringLiteral("Desejas Gerar o Arquivo XML do Conhecimento de Transporte ?");
    if (!mostra_confirmacao(pergunta)) {
        return;
    }
    const int serie = serie_documento_transporte();
    // The CT-e is already stored at this point, and a failed generation does not undo it. The flag
    // records the failure, and the message tells the clerk how to try again.
    if (!geraXml(serie, numero_documento)) {
        geracaoFalhou_ = true;
        mostra_mensagem(QStringLiteral("O Conhecimento de Transporte Nº %1 da Série %2 foi gravado com o Status \"%3\", "
                                       "sem o Arquivo XML. Corrija o que a mensagem anterior aponta (\"Alterar\") e "
                                       "grave de novo para gerar o arquivo.")
                            .arg(numero_documento)
                            .arg(serie)
                            .arg(texto_campo_transporte(cabecalho().fieldByName("STATUS"))));
    }
}

std::unique_ptr<QDialog> cria_tela_conhecimento_transporte(QWidget* pai) {
    return std::make_unique<Tfrmmov_conhecimento_transporte>(pai);
}

void registra_tela_conhecimento_transporte() {
    // The window is filed under the same name it uses as its object name, so a caller opens it by
    // that text without knowing the class.
    registerScreen(kTelaConhecimentoTransporte, kTituloConhecimentoTransporte, cria_tela_conhecimento_transporte);
}

}  // namespace zx::transporte
