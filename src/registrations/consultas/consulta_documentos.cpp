// The lookups of purchase invoices, purchase orders, goods receipts, sales invoices and sale
// price tables: the 19 latest first, then the family's searches by number, name or date, with
// the status groups and the callers' filters; and the import-kind choice of the purchase
// invoice.

#include "registrations/consultas/consultas_documentos.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace zx::consultas {
namespace {

// What a document lookup adds to the family's declaration.
struct Documento {
    const char* colunas;      // the select list (the number shown as CADASTRO)
    const char* origem;       // FROM ... joins
    const char* empresa;      // the company column
    const char* numero;       // the key the 19 latest are taken by
    const char* serie = "";   // its second part (sales invoices)
    // An index into the declaration's modes; -1 means the lookup has no date search.
    int modo_data = -1;       // the date box
    QString aviso_data;       // an unreadable date's warning
    // The status group: its name, captions and the STATUS each filters on (empty: all).
    const char* grupo = "";
    // The order matters: a button's id is its index here, and the last entry is the one selected
    // on opening unless a subclass decides otherwise.
    std::vector<std::pair<QString, QString>> status;
    bool status_recomeca = false;  // a status click restarts the list from the first
    const char* coluna_status = "STATUS";
    // The caller's filter, a constant fragment built from codes (never typed text).
    std::function<std::string()> filtro;
    // Receives the data set after a selection, for lookups that hand back something other than, or
    // more than, the shown number.
    std::function<void(db::ClientDataSet&)> resposta;  // besides codigo_retorno := CADASTRO
    bool libera_memoria = false;
    // Used by aposConsulta when the first mode, the name search, is in force.
    const char* nome_desc = "";  // fields the name mode's rows show in descending order
};

// One window class for the document lookups, driven by its Documento. The base window asks for the
// select, the condition and the parameters through the overrides below. While abertura_ holds a
// value the query is limited to the latest documents; once the window has been shown it is cleared
// and the searches cover all that the filters allow.
class Tfrmcons_documento : public forms::JanelaConsulta {
    // Documents are made in their own windows.
    static forms::DeclaracaoConsulta semNovo(forms::DeclaracaoConsulta d) {
        // The function is static because it runs while the base is still being initialised, when
        // no member may be used yet.
        d.sem_novo = true;
        return d;
    }

public:
    // The status group exists only if the declaration lists statuses; without it status_ stays
    // null, which the methods below test for.
    Tfrmcons_documento(forms::DeclaracaoConsulta d, Documento doc, QWidget* pai)
        : forms::JanelaConsulta(semNovo(std::move(d)), pai), doc_(std::move(doc)) {
        if (!doc_.status.empty()) {
            auto* grupo = new QGroupBox(QStringLiteral(" Filtrar Somente "), this);
            grupo->setObjectName(QString::fromLatin1(doc_.grupo));
            auto* linha = new QHBoxLayout(grupo);
            status_ = new QButtonGroup(this);
            for (size_t i = 0; i < doc_.status.size(); ++i) {
                auto* r = new QRadioButton(doc_.status[i].first, grupo);
                r->setObjectName(QString::fromLatin1(doc_.grupo) + QLatin1Char('_') + QString::number(i));
                // The id equals the index in doc_.status, and statusAtual uses it to find the
                // filter value.
                status_->addButton(r, static_cast<int>(i));
                linha->addWidget(r);
            }
            corpo()->insertWidget(1, grupo);
            // idClicked comes from a user's click, not from setChecked, so the preselection in
            // antesDaConsulta starts no query.
            connect(status_, &QButtonGroup::idClicked, this, [this](int) { executa([this] { statusClick(); }); });
        }
    }
    ~Tfrmcons_documento() override {
        if (doc_.libera_memoria) {
            libera_memoria_processo();
        }
    }

protected:
    // Puts the window in its opening state. The status must be chosen before condicaoAbertura
    // runs, because the latest 19 are counted under that status.
    void antesDaConsulta() override {
        for (size_t i = 0; i < declaracao().modos.size(); ++i) {
            caixaModo(static_cast<int>(i))->setChecked(false);
        }
        if (status_) {
            status_->button(statusInicial())->setChecked(true);
        }
        // The caller's text is not searched: the list opens on the latest documents.
        texto_retorno.clear();
        abertura_ = condicaoAbertura();
    }

    // Ends the opening phase after the base has shown the list. The rows loaded stay on screen,
    // placed on the last one, while any later query goes without the limit.
    void showEvent(QShowEvent* e) override {
        forms::JanelaConsulta::showEvent(e);
        if (abertura_) {
            abertura_.reset();
            dataSet().last();
            ordem_consulta = QStringLiteral("Crescente");
        }
    }

    // The condition is not part of this text; condicao supplies it separately.
    std::string textoSelecao() const override {
        return std::string("SELECT ") + doc_.colunas + " FROM " + doc_.origem;
    }

    // The fixed filters apply to each query, the limit to the latest documents only during
    // opening.
    std::string condicao() const override {
        std::string c = condicaoFixa();
        if (abertura_) {
            c += " AND " + *abertura_;
        }
        return c;
    }

    void parametros(db::Provider& p) const override {
        // The STATUS parameter exists in the SQL just when condicaoFixa has written it, so both
        // places use the same test.
        if (statusFiltrado()) {
            p.param("STATUS") = statusAtual();
        }
        // The second test is needed because modo_data and the current mode can both be -1, which
        // would otherwise pass as a date search.
        if (modoAtual() == doc_.modo_data && modoAtual() >= 0) {
            // The value is bound as a date and not as text, so the comparison does not depend on a
            // date format.
            p.param("PESQUISA") = dataPesquisa(texto_retorno);
        }
    }

    // Normalises what was typed for a date search; text for the other modes passes unchanged.
    QString ajustaPesquisa(int modo, const QString& texto) override {
        if (modo < 0 || modo != doc_.modo_data) {
            return texto;
        }
        const std::optional<QDate> data = ui::leData(texto.trimmed());
        if (!data) {
            // Refused before any query: the list stays as it was.
            mostra_mensagem(doc_.aviso_data);
            throw Abort();
        }
        // The fifth of March 2024 comes back as "05/03/2024", whichever accepted form was typed.
        return data->toString(QStringLiteral("dd/MM/yyyy"));
    }

    // Sorts the loaded rows again for the name search. For purchase invoices the index is
    // NOME_FORNECEDOR;RECEBIMENTO;NUMERO with RECEBIMENTO descending, so the suppliers stay in
    // name order and their newest receipts come first.
    void aposConsulta() override {
        if (*doc_.nome_desc && modoAtual() == 0) {
            const auto& m = declaracao().modos[0];
            dataSet().addIndex("IDXNOME_DESC", std::string(m.campo) + ";" + m.desempate_campo, doc_.nome_desc);
            dataSet().setIndexName("IDXNOME_DESC");
            // The grid is told of the change, as the new index alters the order of rows already on
            // display.
            ui::FonteDados::avisaMudanca(dataSet());
        }
    }

    // Adds the lookup's own answer to what the base hands back.
    void aposSelecionar() override {
        if (doc_.resposta) {
            doc_.resposta(dataSet());
        }
    }

    // The last status, which in the lists declared here is the unfiltered one. Its caller asks
    // only when the status group exists, so the list is not empty then.
    virtual int statusInicial() const { return static_cast<int>(doc_.status.size()) - 1; }

    const Documento& documento() const { return doc_; }

private:
    // The date the text names; none (paging from a row without one) is the first date there is.
    static QDate dataPesquisa(const QString& texto) {
        const QString t = texto.trimmed();
        // The first ten characters are tried as an ISO date, so "2024-03-05 00:00:00" gives 5
        // March 2024. Failing that, the text is read the way a user types it.
        QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        if (!d.isValid()) {
            d = ui::leData(t).value_or(QDate());
        }
        return d.isValid() ? d : QDate(1, 1, 1);
    }

    // False without a group, without a checked button, and for the choice that shows all.
    bool statusFiltrado() const { return status_ && !statusAtual().isEmpty(); }
    QString statusAtual() const {
        const int i = status_ ? status_->checkedId() : -1;
        return i < 0 ? QString() : doc_.status[static_cast<size_t>(i)].second;
    }

    // The conditions that hold for the opening as well as for the searches: the company, the
    // caller's filter and the status. The filter function is called anew each time, so it follows
    // the globals at the moment of the query.
    std::string condicaoFixa() const {
        std::string c = std::string(doc_.empresa) + " = " + std::to_string(empresa_atual);
        if (doc_.filtro) {
            // A filter may return nothing; adding it anyway would leave a dangling AND.
            if (const std::string f = doc_.filtro(); !f.empty()) {
                c += " AND " + f;
            }
        }
        if (statusFiltrado()) {
            c += std::string(" AND ") + doc_.coluna_status + " = :STATUS";
        }
        return c;
    }

    // The 19 latest documents under the filters in force, as a condition on their key.
    std::string condicaoAbertura() const {
        // Sales invoices are keyed by number and series, so the limit needs both parts there.
        const bool serie = *doc_.serie != '\0';
        std::string sql = std::string("SELECT FIRST 19 ") + doc_.numero + (serie ? std::string(", ") + doc_.serie : "") +
                          " FROM " + doc_.origem + " WHERE " + condicaoFixa();
        // Inactive records are left out here as well; otherwise they would use up places among the
        // 19 without appearing in the list.
        if (declaracao().tem_inativo && !listaInativos()) {
            sql += std::string(" AND ") + declaracao().expressao_inativo + " = '1'";
        }
        sql += std::string(" ORDER BY ") + doc_.numero + " DESC" + (serie ? std::string(", ") + doc_.serie + " DESC" : "");
        db::Statement st(dm->Firebird, sql);
        // This statement is separate from the window's query, so its parameter is bound here too.
        if (statusFiltrado()) {
            st.param("STATUS") = statusAtual();
        }
        st.execute();
        std::optional<std::pair<qlonglong, qlonglong>> ultimo;
        while (st.next()) {
            // Each row overwrites the one before. As the order is descending, the last row read is
            // the oldest of the 19; with fewer documents it is the oldest of all.
            ultimo = std::pair{st.field(0).asInteger(), serie ? st.field(1).asInteger() : 0LL};
        }
        st.close();
        if (!ultimo) {
            // With no document under the filters, a condition that is never true keeps the opening
            // list empty and the SQL valid.
            return "1 = 0";
        }
        const std::string n = std::to_string(ultimo->first);
        if (!serie) {
            // If the latest numbers run from 120 down to 102, the condition is "NUMERO >= 102". A
            // condition on the key leaves the window's query free to sort as it likes.
            return std::string(doc_.numero) + " >= " + n;
        }
        // With 500 and series 2 as the oldest, this takes numbers above 500, and of number 500
        // just the series from 2 up. Comparing the two parts separately would lose, for example,
        // number 501 of series 1.
        return std::string("(") + doc_.numero + " > " + n + " OR (" + doc_.numero + " = " + n + " AND " + doc_.serie +
               " >= " + std::to_string(ultimo->second) + "))";
    }

    // Runs the search again under the new status. With status_recomeca the text and the direction
    // are reset first; without it the current search goes on in place.
    void statusClick() {
        if (doc_.status_recomeca) {
            ordem_consulta = QStringLiteral("Crescente");
            texto_retorno.clear();
        }
        executa_consulta();
        grade()->setFocus();
    }

    Documento doc_;
    QButtonGroup* status_ = nullptr;
    // Holds a value from antesDaConsulta until the first showing, and that presence is the mark of
    // the opening phase.
    std::optional<std::string> abertura_;
};

// The purchase-order lookup opens on the company's status setting.
class Tfrmcons_pedido_compra : public Tfrmcons_documento {
public:
    using Tfrmcons_documento::Tfrmcons_documento;

protected:
    int statusInicial() const override {
        // The session data are loaded before the company's row is read. A closed query or a
        // missing field gives an empty setting.
        carrega_dados_sessao();
        const db::Field* f = dm->qryempresa.active() ? dm->qryempresa.findField("FILTRO_CONS_PEDIDO_COMPRA") : nullptr;
        const QString filtro = f ? f->asString().trimmed() : QString();
        // The captions stand in the same order as the status list of
        // membro_consulta_pedido_compra, because the position found here is used as the button's
        // id.
        static const QStringList ordem{QStringLiteral("Cancelados"), QStringLiteral("Finalizados"),
                                       QStringLiteral("Enviados"),   QStringLiteral("Pendentes"),
                                       QStringLiteral("Confirmados"), QStringLiteral("Orçamentos")};
        const int i = static_cast<int>(ordem.indexOf(filtro));
        return i >= 0 ? i : 6;
    }
};

using ColunaDoc = forms::ColunaConsulta;
using ModoDoc = forms::ModoPesquisa;

// A name search on F2. The expression and tie-break are the SQL side; `campo` and
// `desempate_campo` name the same columns as they appear in the result, where aliases apply.
ModoDoc modoNome(const char* caixa, const QString& rotulo, const char* expressao, const char* campo,
              const char* desempate, const char* desempate_campo, int tamanho) {
    ModoDoc m{caixa, rotulo, Qt::Key_F2, expressao, campo, desempate, desempate_campo};
    m.tamanho_prompt = tamanho;
    return m;
}

// A date search on F3. The prompt takes 10 characters, the length of dd/MM/yyyy. The lookup must
// also set modo_data to the position of this mode, or its text would not be treated as a date.
ModoDoc modoData(const QString& rotulo, const char* expressao, const char* campo, const char* desempate,
              const char* desempate_campo) {
    ModoDoc m{"cbdata", rotulo, Qt::Key_F3, expressao, campo, desempate, desempate_campo};
    m.tipo_prompt = QStringLiteral("ftDate");
    m.tamanho_prompt = 10;
    return m;
}

// The common start of the declarations: no inactive flag and no F12 key, which a lookup that has
// the flag turns on again afterwards.
forms::DeclaracaoConsulta declaracaoDocumento(const char* tela, const char* titulo, const char* tabela,
                                              const char* codigo, const QString& titulo_codigo) {
    forms::DeclaracaoConsulta c;
    c.tela = QString::fromLatin1(tela);
    // Titles carry accents and are read as UTF-8; the screen name is plain ASCII.
    c.titulo = QString::fromUtf8(titulo);
    c.tabela = tabela;
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_codigo = codigo;
    c.expressao_inativo = "";
    c.titulo_codigo = titulo_codigo;
    // The same 19 as in the opening query of condicaoAbertura.
    c.minimo_registros = 19;
    return c;
}

// Wraps a finished declaration as a member. Both parts are captured by copy, so each window built
// gets its own and the caller's locals may go. `Janela` picks a subclass with the same
// constructor.
template <class Janela = Tfrmcons_documento>
catalogos::Membro membroDocumento(forms::DeclaracaoConsulta c, Documento doc) {
    catalogos::Membro m;
    m.consulta = c;
    m.fabrica_consulta = [c, doc](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Janela>(c, doc, pai);
    };
    return m;
}

// Turns an integer into SQL text, which keeps the callers' filters to digits.
std::string codigo(int n) {
    return std::to_string(n);
}

}  // namespace

// Purchase invoices have two numbers: the supplier's, shown as CADASTRO and searched for, and the
// internal NUMERO, which is the key.
catalogos::Membro membro_consulta_nota_fiscal_compra() {
    auto c = declaracaoDocumento("frmcons_nota_fiscal_compra", "Consulta das Notas Fiscais de Compra",
                                 "MOV_NOTA_FISCAL_COMPRA", "N.NUMERO_NOTA_FISCAL", QStringLiteral("Nº Nota"));
    c.campo_descricao = "NOME_FORNECEDOR";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Fornecedor");
    c.colunas = {{"CADASTRO", QStringLiteral("Nº Nota"), 60},
                 {"SERIE_NOTA_FISCAL", QStringLiteral("Série"), 40},
                 {"RECEBIMENTO", QStringLiteral("Recto"), 70},
                 {"NOME_FORNECEDOR", c.titulo_descricao, 250},
                 {"FONE_01", QStringLiteral("Fone"), 85},
                 {"NOME_CIDADE", QStringLiteral("Cidade"), 120},
                 {"STATUS", QStringLiteral("Status"), 65},
                 {"TOTAL_NOTA", QStringLiteral("Total"), 80, true, QStringLiteral(",0.00")},
                 {"NUMERO", QStringLiteral("Número"), 0, false}};
    // A supplier's latest invoices first, in both directions.
    c.modos = {modoNome("cbfornecedor", QStringLiteral("Pesquisar pelo Fornecedor ( F2 )"), "F.NOME",
                        "NOME_FORNECEDOR", "N.RECEBIMENTO DESC, N.NUMERO", "RECEBIMENTO;NUMERO", 80),
               modoData(QStringLiteral("Pesquisar pela Data Recebimento ( F3 )"), "N.RECEBIMENTO", "RECEBIMENTO",
                        "F.NOME, N.NUMERO", "NOME_FORNECEDOR;NUMERO")};
    Documento d;
    d.colunas = "N.NUMERO, N.NUMERO_NOTA_FISCAL AS CADASTRO, N.SERIE_NOTA_FISCAL, N.RECEBIMENTO, N.FORNECEDOR, "
                "F.NOME AS NOME_FORNECEDOR, CI.NOME AS NOME_CIDADE, F.FONE_01, N.STATUS, N.TOTAL_NOTA";
    d.origem = "MOV_NOTA_FISCAL_COMPRA N LEFT OUTER JOIN CAD_PESSOA F ON F.CADASTRO = N.FORNECEDOR "
               "LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = F.CIDADE";
    d.empresa = "N.EMPRESA";
    // The latest are taken by the internal number, since the suppliers' numbers follow no common
    // sequence.
    d.numero = "N.NUMERO";
    // The position of the date search in c.modos above.
    d.modo_data = 1;
    d.aviso_data = QStringLiteral("Data do Recebimento da Nota Fiscal não Informado ou Inválido. Verifique...");
    d.grupo = "rgstatus";
    d.status = {{QStringLiteral("Pendentes"), QStringLiteral("Pendente")},
                {QStringLiteral("Lançadas"), QStringLiteral("Lançada")},
                {QStringLiteral("Todas"), QString()}};
    // Qualified by the table's alias because the select joins other tables.
    d.coluna_status = "N.STATUS";
    d.nome_desc = "RECEBIMENTO";
    d.filtro = [] {
        // The supplier filter needs both the caller's word and a code above zero; otherwise
        // invoices of all suppliers are listed.
        return filtro_relatorio == QLatin1String("CLIENTE") && cliente_selecionado > 0
                   ? "N.FORNECEDOR = " + codigo(cliente_selecionado)
                   : std::string();
    };
    // The number searched is the supplier's; the one handed back is the internal one.
    d.resposta = [](db::ClientDataSet& ds) { codigo_retorno = ds.isEmpty() ? 0 : ds.fieldByName("NUMERO").asInteger(); };
    return membroDocumento(c, d);
}

// Purchase orders keep the supplier's and the contact's names in their own row, so no join is
// needed and the columns go without an alias.
catalogos::Membro membro_consulta_pedido_compra() {
    auto c = declaracaoDocumento("frmcons_pedido_compra", "Consulta dos Pedidos de Compra", "MOV_PEDIDO_COMPRA",
                                 "NUMERO", QStringLiteral("Nº Pedido"));
    c.campo_descricao = "NOME_FORNECEDOR";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Fornecedor");
    c.colunas = {{"CADASTRO", QStringLiteral("Nº Pedido"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 70},
                 {"NOME_FORNECEDOR", c.titulo_descricao, 250},
                 {"NOME_CONTATO", QStringLiteral("Nome do Contato"), 130},
                 {"FONE_01_FORNECEDOR", QStringLiteral("Fone"), 85},
                 {"TOTAL_PEDIDO", QStringLiteral("Total"), 80, true, QStringLiteral(",0.00")},
                 {"STATUS", QStringLiteral("Status"), 70}};
    // A third search, on F4, by contact name; ties are ordered by issue date and number.
    ModoDoc contato{"cbcontato", QStringLiteral("Pesquisar pelo Nome do Contato ( F4 )"), Qt::Key_F4, "NOME_CONTATO",
                 "NOME_CONTATO", "EMISSAO, NUMERO", "EMISSAO;CADASTRO"};
    contato.tamanho_prompt = 25;
    c.modos = {modoNome("cbfornecedor", QStringLiteral("Pesquisar pelo Fornecedor ( F2 )"), "NOME_FORNECEDOR",
                        "NOME_FORNECEDOR", "EMISSAO, NUMERO", "EMISSAO;CADASTRO", 80),
               modoData(QStringLiteral("Pesquisar pela Data Emissão ( F3 )"), "EMISSAO", "EMISSAO",
                        "NOME_FORNECEDOR, NUMERO", "NOME_FORNECEDOR;CADASTRO"),
               contato};
    Documento d;
    d.colunas = "NUMERO AS CADASTRO, EMISSAO, NOME_FORNECEDOR, NOME_CONTATO, FONE_01_FORNECEDOR, TOTAL_PEDIDO, STATUS";
    d.origem = "MOV_PEDIDO_COMPRA";
    d.empresa = "EMPRESA";
    d.numero = "NUMERO";
    d.modo_data = 1;
    d.aviso_data = QStringLiteral("Data da Emissão do Pedido não Informado ou Inválido. Verifique...");
    d.grupo = "rgstatus_pedido";
    // Seven entries whose order is repeated in Tfrmcons_pedido_compra::statusInicial; moving one
    // here means moving it there.
    d.status = {{QStringLiteral("Cancelados"), QStringLiteral("Cancelado")},
                {QStringLiteral("Finalizados"), QStringLiteral("Finalizado")},
                {QStringLiteral("Enviados"), QStringLiteral("Enviado")},
                {QStringLiteral("Pendentes"), QStringLiteral("Pendente")},
                {QStringLiteral("Confirmados"), QStringLiteral("Confirmado")},
                {QStringLiteral("Orçamentos"), QStringLiteral("Orçamento")},
                {QStringLiteral("Todos"), QString()}};
    d.status_recomeca = true;
    // Limits the list to the chosen supplier when the caller has set the word FORNECEDOR.
    d.filtro = [] {
        return filtro_relatorio == QLatin1String("FORNECEDOR") ? "FORNECEDOR = " + codigo(fornecedor_selecionado)
                                                               : std::string();
    };
    // The subclass is named so that the opening status comes from the company's setting.
    return membroDocumento<Tfrmcons_pedido_compra>(c, d);
}

// Goods receipts have no status group, so the status is just a column here, and a filter only when
// the import asks for it.
catalogos::Membro membro_consulta_recebimento_mercadoria() {
    auto c = declaracaoDocumento("frmcons_recebimento_mercadoria", "Consulta dos Recebimentos de Mercadorias",
                                 "MOV_RECEBIMENTO_MERCADORIA", "R.NUMERO", QStringLiteral("Número"));
    c.campo_descricao = "NOME_TOMADOR";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Tomador");
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"RECEBIMENTO", QStringLiteral("Recto"), 70},
                 {"NOME_TOMADOR", c.titulo_descricao, 260},
                 {"FONE_01", QStringLiteral("Fone"), 85},
                 {"NOME_CIDADE", QStringLiteral("Cidade"), 130},
                 {"STATUS", QStringLiteral("Status"), 70}};
    c.modos = {modoNome("cbtomador", QStringLiteral("Pesquisar pelo Tomador ( F2 )"), "T.NOME", "NOME_TOMADOR",
                        "R.RECEBIMENTO, R.NUMERO", "RECEBIMENTO;CADASTRO", 80),
               modoData(QStringLiteral("Pesquisar pela Data Recebimento ( F3 )"), "R.RECEBIMENTO", "RECEBIMENTO",
                        "T.NOME, R.NUMERO", "NOME_TOMADOR;CADASTRO")};
    Documento d;
    d.colunas = "R.NUMERO AS CADASTRO, R.RECEBIMENTO, R.TOMADOR, T.NOME AS NOME_TOMADOR, CI.NOME AS NOME_CIDADE, "
                "T.FONE_01, R.STATUS";
    d.origem = "MOV_RECEBIMENTO_MERCADORIA R LEFT OUTER JOIN CAD_PESSOA T ON T.CADASTRO = R.TOMADOR "
               "LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = T.CIDADE";
    d.empresa = "R.EMPRESA";
    d.numero = "R.NUMERO";
    d.modo_data = 1;
    d.aviso_data = QStringLiteral("Data do Recebimento das Mercadorias não Informado ou Inválido. Verifique...");
    // The purchase invoice's import: only the supplier's pending receipts, whatever the search.
    d.filtro = [] {
        return filtro_relatorio == QLatin1String("FORNECEDOR")
                   ? "R.STATUS = 'Pendente' AND R.TOMADOR = " + codigo(fornecedor_selecionado)
                   : std::string();
    };
    return membroDocumento(c, d);
}

// Sales invoices are identified by number and series together, which shows in the tie-breaks, the
// opening limit and the answer.
catalogos::Membro membro_consulta_nota_fiscal_venda() {
    auto c = declaracaoDocumento("frmcons_nota_fiscal_venda", "Consulta das Notas Fiscais de Venda",
                                 "MOV_NOTA_FISCAL_VENDA", "N.NUMERO", QStringLiteral("Número"));
    c.campo_descricao = "NOME_CLIENTE";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Cliente");
    c.colunas = {{"SERIE", QStringLiteral("Série"), 40},
                 {"CADASTRO", QStringLiteral("Número"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 70},
                 {"NOME_CLIENTE", c.titulo_descricao, 250},
                 {"NOME_CONTATO", QStringLiteral("Nome do Contato"), 120},
                 {"FONE_01_CLIENTE", QStringLiteral("Fone"), 85},
                 {"TOTAL_NOTA", QStringLiteral("Total"), 80, true, QStringLiteral(",0.00")},
                 {"STATUS", QStringLiteral("Status"), 90}};
    c.modos = {modoNome("cbcliente", QStringLiteral("Pesquisar pelo Cliente ( F2 )"), "N.NOME_CLIENTE",
                        "NOME_CLIENTE", "N.EMISSAO, N.NUMERO, N.SERIE", "EMISSAO;CADASTRO;SERIE", 80),
               modoData(QStringLiteral("Pesquisar pela Data Emissão ( F3 )"), "N.EMISSAO", "EMISSAO",
                        "N.NOME_CLIENTE, N.NUMERO, N.SERIE", "NOME_CLIENTE;CADASTRO;SERIE")};
    Documento d;
    d.colunas = "N.SERIE, N.NUMERO AS CADASTRO, N.EMISSAO, N.NOME_CLIENTE, N.NOME_CONTATO, N.FONE_01_CLIENTE, "
                "N.TOTAL_NOTA, N.STATUS";
    // No selected column comes from NA, but being joined, its columns can be named in the caller's
    // fragment. Company and code are matched together, and a left join keeps invoices without a
    // match.
    d.origem = "MOV_NOTA_FISCAL_VENDA N LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON NA.EMPRESA = N.EMPRESA AND "
               "NA.CADASTRO = N.NATUREZA_OPERACAO_01";
    d.empresa = "N.EMPRESA";
    d.numero = "N.NUMERO";
    d.serie = "N.SERIE";
    d.modo_data = 1;
    d.aviso_data = QStringLiteral("Data da Emissão da Nota Fiscal não Informado ou Inválido. Verifique...");
    // The callers' own fragment (" AND N.STATUS = 'NFE Autorizada' ..."); a word another
    // lookup left behind is no condition.
    d.filtro = [] {
        const QString f = filtro_relatorio.trimmed();
        // A word such as "FORNECEDOR" does not start with "AND " and gives no condition. The trim
        // comes first because the callers' fragment begins with a blank.
        if (!f.startsWith(QLatin1String("AND "), Qt::CaseInsensitive)) {
            return std::string();
        }
        // condicaoFixa puts its own AND in front, so the fragment needs something to follow. "AND
        // N.STATUS = 'X'" becomes "1 = 1 AND N.STATUS = 'X'".
        return "1 = 1 " + f.toStdString();
    };
    d.resposta = [](db::ClientDataSet& ds) {
        // The number alone does not identify the invoice, so the series is handed back beside
        // codigo_retorno; it is empty if nothing was listed.
        serie_documento = ds.isEmpty() ? QString() : ds.fieldByName("SERIE").asString();
    };
    // Makes the window's destructor call libera_memoria_processo.
    d.libera_memoria = true;
    return membroDocumento(c, d);
}

// Price tables are the one lookup here with an inactive flag. The three settings below undo what
// declaracaoDocumento switched off, and the opening query then counts only rows whose INATIVO is
// '1' unless inactive ones are listed.
catalogos::Membro membro_consulta_tabela_preco_venda() {
    auto c = declaracaoDocumento("frmcons_tabela_preco_venda", "Consulta das Tabelas de Preço de Venda",
                                 "MOV_TABELA_PRECO_VENDA", "NUMERO", QStringLiteral("Número"));
    c.tem_inativo = true;
    c.tecla_f12 = true;
    c.expressao_inativo = "INATIVO";
    c.campo_descricao = "DESCRICAO";
    c.tamanho_descricao = 80;
    c.titulo_descricao = QStringLiteral("Descrição da Tabela");
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 75},
                 {"DESCRICAO", c.titulo_descricao, 330},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    ModoDoc descricao{"cbdescricao", QStringLiteral("Pesquisar pela Descrição ( F2 )"), Qt::Key_F2, "DESCRICAO",
                   "DESCRICAO", "EMISSAO, NUMERO", "EMISSAO;CADASTRO"};
    descricao.tamanho_prompt = 80;
    // The date stays the second mode, in line with modo_data = 1 below.
    c.modos = {descricao, modoData(QStringLiteral("Pesquisar pela Data Emissão ( F3 )"), "EMISSAO", "EMISSAO",
                                   "NUMERO", "CADASTRO")};
    Documento d;
    d.colunas = "NUMERO AS CADASTRO, EMISSAO, DESCRICAO, INATIVO";
    d.origem = "MOV_TABELA_PRECO_VENDA";
    d.empresa = "EMPRESA";
    d.numero = "NUMERO";
    d.modo_data = 1;
    d.aviso_data = QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique...");
    return membroDocumento(c, d);
}

// Order forecasts have neither a status group nor a caller's filter: the company is their one
// fixed condition.
catalogos::Membro membro_consulta_previsao_pedido_compra() {
    auto c = declaracaoDocumento("frmcons_previsao_pedido_compra", "Consulta da Previsão dos Pedidos de Compra",
                                 "MOV_PREVISAO_PEDIDO_COMPRA", "P.NUMERO", QStringLiteral("Número"));
    c.campo_descricao = "NOME_FORNECEDOR";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Fornecedor");
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 70},
                 {"PREVISAO_FATURAMENTO", QStringLiteral("Prev. Fatur."), 70},
                 {"NOME_FORNECEDOR", c.titulo_descricao, 250},
                 {"FANTASIA_FORNECEDOR", QStringLiteral("Nome Fantasia"), 150},
                 {"NOME_CIDADE", QStringLiteral("Cidade"), 120}};
    c.modos = {modoNome("cbfornecedor", QStringLiteral("Pesquisar pelo Fornecedor ( F2 )"), "FO.NOME",
                        "NOME_FORNECEDOR", "P.EMISSAO, P.NUMERO", "EMISSAO;CADASTRO", 80),
               modoData(QStringLiteral("Pesquisar pela Data Emissão ( F3 )"), "P.EMISSAO", "EMISSAO",
                        "FO.NOME, P.NUMERO", "NOME_FORNECEDOR;CADASTRO")};
    Documento d;
    // The trade name is cut to its first 30 characters in the query itself, so the grid receives
    // the short form.
    d.colunas = "P.NUMERO AS CADASTRO, P.EMISSAO, P.PREVISAO_FATURAMENTO, P.FORNECEDOR, FO.NOME AS NOME_FORNECEDOR, "
                "SUBSTRING(FO.FANTASIA FROM 1 FOR 30) AS FANTASIA_FORNECEDOR, CI.NOME AS NOME_CIDADE";
    d.origem = "MOV_PREVISAO_PEDIDO_COMPRA P LEFT OUTER JOIN CAD_PESSOA FO ON FO.CADASTRO = P.FORNECEDOR "
               "LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = FO.CIDADE";
    d.empresa = "P.EMPRESA";
    d.numero = "P.NUMERO";
    d.modo_data = 1;
    d.aviso_data = QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique...");
    return membroDocumento(c, d);
}

const std::vector<catalogos::Membro>& membros_documentos() {
    // Built once, on the first call, and shared from then on. The filters inside are functions
    // that read the globals when a query runs, so building the list early fixes none of their
    // values.
    static const std::vector<catalogos::Membro> lista{
        membro_consulta_nota_fiscal_compra(), membro_consulta_pedido_compra(),
        membro_consulta_recebimento_mercadoria(), membro_consulta_nota_fiscal_venda(),
        membro_consulta_tabela_preco_venda(), membro_consulta_previsao_pedido_compra()};
    return lista;
}

}  // namespace zx::consultas
