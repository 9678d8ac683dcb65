// Product structures: a company's tree of product categories, six levels deep, keyed by a
// positional code "###.###.###.####.#####.######" whose digit groups name the node and its
// ancestors; each node has its search-engine texts and its partners' commissions.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/chave_mascarada.h"
#include "registrations/produtos/produtos.h"

#include <QCheckBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::produtos {
namespace {

const QString kTipo = QStringLiteral("estrutura produto");
// The blank code, and where each level's digits end (1-based).
const char* const kBranco = "   .   .   .    .     .      ";
// Level k's digits run from kFim[k - 2] + 2 to kFim[k - 1], the +2 stepping over the dot: level 2
// is 5 to 7, level 6 is 24 to 29. These ends, kBranco and the mask given to the window's base
// class describe the same 29 characters, so a change of layout must be made in all three, and in
// the literal 24 and 6 of the E6 join.
constexpr int kFim[] = {3, 7, 11, 16, 22, 29};

// Builds the joins E1 to E6, one per level, that give a node the descriptions on its path. For k =
// 2 the key is the first 7 characters of the code followed by kBranco from offset 7, which is the
// full 29-character code of the level 2 ancestor. A node also matches itself at its own level, so
// its path ends with its own description. The joins are LEFT, so a missing level leaves nulls and
// keeps the row.
std::string juncoes() {
    std::string s;
    for (int k = 1; k <= 5; ++k) {
        const int fim = kFim[k - 1];
        const std::string n = std::to_string(k);
        // Each ancestor is read by its whole key: the node's leading groups and a blank tail.
        s += " LEFT JOIN CAD_ESTRUTURA_PRODUTO E" + n + " ON E" + n + ".EMPRESA = E.EMPRESA AND E" + n +
             ".CADASTRO = SUBSTRING(E.CADASTRO FROM 1 FOR " + std::to_string(fim) + ") || '" + (kBranco + fim) + "'";
        // Without this test on the level's own digits, a level 1 node would match itself again as
        // E2 to E5, because its code cut at any later level and refilled with blanks is still the
        // same code. For k = 3 the digits tested are 9 to 11.
        if (k > 1) {
            const int inicio = kFim[k - 2] + 2;
            s += " AND TRIM(SUBSTRING(E.CADASTRO FROM " + std::to_string(inicio) + " FOR " +
                 std::to_string(fim - inicio + 1) + ")) <> ''";
        }
    }
    // The last level has no tail to blank out, so the whole code is compared.
    s += " LEFT JOIN CAD_ESTRUTURA_PRODUTO E6 ON E6.EMPRESA = E.EMPRESA AND E6.CADASTRO = E.CADASTRO"
         " AND TRIM(SUBSTRING(E.CADASTRO FROM 24 FOR 6)) <> ''";
    return s;
}

forms::DeclaracaoItens comissoes() {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_ESTRUTURA_COMISSAO_PARC";
    i.ligacao = "CADASTRO";
    // The list starts with a comma because it continues a column list. The partner's name comes
    // from a subselect on CAD_PESSOA and is not a column of the commission table.
    i.colunas = ", PARCEIRO, (SELECT P.NOME FROM CAD_PESSOA P WHERE P.CADASTRO = "
                "CAD_IT_ESTRUTURA_COMISSAO_PARC.PARCEIRO) AS NOME_PARCEIRO, COMISSAO";
    i.nome_grade = QStringLiteral("dbcomissao_parceiro");
    i.grade = {{"PARCEIRO", QStringLiteral("Parceiro"), {}, false},
               {"NOME_PARCEIRO", QStringLiteral("Nome do Parceiro"), {}, true},
               {"COMISSAO", QStringLiteral("Comissão %"), QStringLiteral(",0.00"), false}};
    return i;
}

using Base = catalogos::ComChaveMascarada<forms::JanelaCadastroItens>;

// Edit window for one node, with its commissions as item rows. The constructor lays out the pages
// and hooks the item dataset and the grid; from then on typing a partner goes through
// parceiroDigitado, keys through teclaGrade and posting a row through postaComissao. Throwing
// Abort is how these steps stop the action under way.
class Tfrmcad_estrutura_produto : public Base {
public:
    Tfrmcad_estrutura_produto(forms::DeclaracaoCadastro d, QWidget* pai)
        : Base(kTipo, QStringLiteral("###.###.###.####.#####.######"), std::move(d), comissoes(), pai) {
        // The memos and the grid on two pages, the texts first.
        auto* abas = new QTabWidget(this);
        abas->setObjectName(QStringLiteral("pgestrutura"));
        auto* seo = new QWidget;
        auto* l = new QVBoxLayout(seo);
        // These names must match the memos declared in membro_estrutura_produto. Adding a control
        // to this layout also reparents it to the page, which takes it away from its former place
        // in the form.
        for (const char* nome : {"meseo_texto_titulo", "meseo_texto_rodape"}) {
            if (auto* r = formulario().rotulo(QLatin1String(nome))) {
                l->addWidget(r);
            }
            l->addWidget(controle(QLatin1String(nome)));
        }
        abas->addTab(seo, QStringLiteral("Informações SEO"));
        auto* pagina = new QWidget;
        (new QVBoxLayout(pagina))->addWidget(tabela());
        abas->addTab(pagina, QStringLiteral("Comissão dos Parceiros"));
        // The cast is unchecked: the base window's layout has to be a QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, abas);
        tabela()->setColumnWidth(0, 60);
        tabela()->setColumnWidth(1, 380);
        tabela()->setColumnWidth(2, 75);

        auto& it = itens();
        it.afterOpen = [this](db::ClientDataSet& ds) { parceiroDigitado(ds); };
        // Run once by hand as well, so that the fields present now get their handler without
        // waiting for the next open.
        it.afterOpen(it);
        it.beforePost = [this](db::ClientDataSet& ds) { postaComissao(ds); };
        // The name is left out of the test because it is only ever filled together with the
        // partner code.
        grade().linhaIntocada = [this] {
            return itens().fieldByName("PARCEIRO").isNull() && itens().fieldByName("COMISSAO").isNull();
        };
        grade().confirmaExclusao = [this] {
            return mostra_confirmacao(QStringLiteral("Deseja realmente excluir a comissão informada para o parceiro ") +
                                      itens().fieldByName("NOME_PARCEIRO").asString() + QLatin1Char('?'));
        };
        grade().tecla = [this](int tecla, Qt::KeyboardModifiers mods) { return teclaGrade(tecla, mods); };
        // The partner's name is never typed: the cursor goes on to the commission.
        connect(tabela()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& atual) {
                    if (atual.isValid() && atual.column() == 1) {
                        grade().vaiParaColuna(2);
                    }
                });
    }

protected:
    void valida() override {
        if (verifica_campo_nao_informado(dataSet().fieldByName("DESCRICAO").asString(),
                                         QStringLiteral("Descrição da Estrutura do Produto"))) {
            focaDescricao();
            throw Abort();
        }
    }
    // Entering the grid: a stored node only viewed sends the user to "Alterar"; a node being
    // typed is saved first and stays on screen.
    void entraItens() override {
        auto* alterar = controle(QStringLiteral("btnalterar"));
        if (alterar->isEnabled()) {
            alterar->setFocus();
            throw Abort();
        }
        // With neither button enabled there is nothing to save, and the grid is entered as it is.
        if (!controle(QStringLiteral("btngravar"))->isEnabled()) {
            return;
        }
        validaRegistro();
        if (dataSet().state() != db::ClientDataSet::State::Browse) {
            dataSet().post();
        }
        // The password check comes after the post and before the changes are applied, so a refusal
        // leaves the node posted in the dataset but not applied.
        if (!verifica_senha_prevencao(situacao_registro() != 0)) {
            throw Abort();
        }
        if (!aplicaAlteracoes()) {
            ui::FonteDados::avisaMudanca(dataSet());
            throw Abort();
        }
    }

private:
    // The result of the search goes into achou and not into the name, so a person with an empty
    // name is still told apart from a code that does not exist. Field numbers start at 0, so
    // field(1) is NOME.
    QString nomePessoa(int codigo, bool& achou) {
        db::Statement st(dm->Firebird, "SELECT CADASTRO, NOME, TIPO_CONVENIO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = codigo;
        st.execute();
        achou = st.next();
        const QString nome = achou ? st.field(1).asString() : QString();
        st.close();
        return nome;
    }
    // Writes code and name together so that the two cannot disagree. The field passed in must
    // belong to itens(), since the name is written to the current row there.
    void preenchePessoa(db::Field& parceiro, int codigo) {
        bool achou = false;
        const QString nome = nomePessoa(codigo, achou);
        parceiro.setValue(achou ? db::Value(codigo) : db::Value());
        itens().fieldByName("NOME_PARCEIRO").setValue(achou ? db::Value(nome) : db::Value());
    }
    // A typed partner code is read as a number with "0" in front; an unknown one empties both.
    void parceiroDigitado(db::ClientDataSet& ds) {
        // The leading zero makes empty text a valid number: "" becomes "0" and gives 0, while "12"
        // becomes "012" and gives 12, as toInt reads base 10. Text that is no number, such as
        // "0abc", also gives 0.
        ds.fieldByName("PARCEIRO").onSetText = [this](db::Field& f, const QString& t) {
            preenchePessoa(f, (QStringLiteral("0") + t.trimmed()).toInt());
        };
    }
    // Checks a commission row before it is posted. A row without a commission is dropped silently
    // and a repeated partner is dropped with a message, whereas a missing partner only stops the
    // post and leaves the row open for correction.
    void postaComissao(db::ClientDataSet& ds) {
        if (ds.fieldByName("COMISSAO").isNull()) {
            ds.cancel();
            throw Abort();
        }
        if (verifica_campo_nao_informado(ds.fieldByName("PARCEIRO").asString(), QStringLiteral("Parceiro"))) {
            throw Abort();
        }
        // The posted rows, through a second cursor: the row being typed is not among them.
        db::ClientDataSet outras;
        // Searching with ds itself would move it off the row being posted.
        outras.cloneCursor(ds);
        const int parceiro = ds.fieldByName("PARCEIRO").asInteger();
        const int seq = ds.fieldByName("SEQ").asInteger();
        for (outras.first(); !outras.eof(); outras.next()) {
            // SEQ tells the row from its own stored copy: when the row with SEQ 3 is edited, the
            // clone still shows SEQ 3 with the same partner, and that is no duplicate.
            if (outras.fieldByName("PARCEIRO").asInteger() == parceiro && outras.fieldByName("SEQ").asInteger() != seq) {
                // Read before cancel(), which discards the values of the row being typed.
                const QString nome = ds.fieldByName("NOME_PARCEIRO").asString();
                ds.cancel();
                mostra_mensagem(QStringLiteral("Já foi informada uma comissão para o parceiro ") + nome +
                                QLatin1Char('.'));
                throw Abort();
            }
        }
    }
    // Returns true for the keys dealt with here and false for the rest. Column numbers follow the
    // grid declared in comissoes(): 0 partner, 1 name, 2 commission.
    bool teclaGrade(int tecla, Qt::KeyboardModifiers mods) {
        const int coluna = tabela()->currentIndex().column();
        auto& ds = itens();
        // The key counts as handled even when the record is not being changed; only the search is
        // skipped.
        if (tecla == Qt::Key_F4 && mods == Qt::NoModifier && coluna == 0) {
            if (emAlteracao()) {
                consultaParceiro();
            }
            return true;
        }
        // Enter on the commission of a new row without a partner ends the typing: the blank row is
        // cancelled and the focus leaves the grid for the save button or, if that is disabled, for
        // "btnalterar".
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && mods == Qt::NoModifier && coluna == 2 &&
            ds.state() == db::ClientDataSet::State::Insert && ds.fieldByName("PARCEIRO").isNull()) {
            ds.cancel();
            ui::FonteDados::avisaMudanca(ds);
            auto* gravar = controle(QStringLiteral("btngravar"));
            (gravar->isEnabled() ? gravar : controle(QStringLiteral("btnalterar")))->setFocus();
            return true;
        }
        // An ordinary step left would land on the name column, where the currentChanged handler
        // sends the cursor straight back to 2, so the name has to be jumped over.
        if (tecla == Qt::Key_Left && coluna == 2) {
            grade().vaiParaColuna(0);
            return true;
        }
        return false;
    }
    // Opens the person search, which exchanges data through globals: the filter flags and
    // texto_retorno go in, codigo_retorno comes out. Every flag is set here because values left by
    // an earlier search would otherwise still apply.
    void consultaParceiro() {
        auto& ds = itens();
        texto_retorno = ds.fieldByName("NOME_PARCEIRO").asString();
        // Cleared first, so that a search closed without a choice leaves 0 and the row is not
        // touched.
        codigo_retorno = 0;
        consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
            consulta_transportadoras = false;
        consulta_convenios = true;
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno > 0) {
            // A row already in Insert or Edit accepts the values as it is; only a browsed one has
            // to be opened for editing.
            if (ds.state() == db::ClientDataSet::State::Browse) {
                ds.edit();
            }
            preenchePessoa(ds.fieldByName("PARCEIRO"), codigo_retorno);
        }
    }
};

// Search list of the nodes. The server returns the six level descriptions separately and the path
// is put together here, for the whole result in aposConsulta and, for rows that arrive later, when
// the cursor reaches them in afterScroll.
class Tfrmcons_estrutura_produto : public forms::JanelaConsulta {
public:
    Tfrmcons_estrutura_produto(forms::DeclaracaoConsulta d, QWidget* pai) : forms::JanelaConsulta(std::move(d), pai) {
        caixaModo(0)->setChecked(false);  // opens in code mode
        auto& ds = dataSet();
        // The handler already installed is copied into familia before being replaced, and is
        // called only at the end of the data.
        ds.afterScroll = [this, familia = ds.afterScroll](db::ClientDataSet& c) {
            // Writing the paths moves the cursor and posts rows, which would bring control back
            // here; the flags stop that re-entry.
            if (consulta_em_andamento || preenchendo_ || !c.active()) {
                return;
            }
            if (c.bof() && !c.isEmpty()) {
                // Never read backwards: again from the current row, or from the top when few.
                texto_retorno = valor_pesquisa_atual();
                executa_consulta();
                if (c.recordCount() < minimo_registros_consulta) {
                    texto_retorno.clear();
                    executa_consulta();
                }
                return;
            }
            if (c.eof() && familia) {
                familia(c);
            }
            // A row not yet given its path gets it when it becomes current.
            if (!c.eof() && c.fieldByName("DESCRICAO_ESTRUTURA").asString().isEmpty()) {
                preenchendo_ = true;
                caminho(c);
                c.mergeChangeLog();
                preenchendo_ = false;
            }
        };
    }

protected:
    std::string condicao() const override {
        // In SQL a null INATIVO does not satisfy <> '2', so such rows are also left out of the
        // shorter list.
        return listaInativos() ? "E.EMPRESA = :EMPRESA" : "E.EMPRESA = :EMPRESA AND E.INATIVO <> '2'";
    }
    void parametros(db::Provider& p) const override { p.param("EMPRESA") = empresa_atual; }
    // Tests the description at every level, so the name of an ancestor also finds the nodes below
    // it. The parentheses keep the ORs together as one term when the text is combined with other
    // conditions.
    std::string condicaoPesquisa(int) const override {
        std::string s;
        for (int k = 1; k <= 6; ++k) {
            s += (s.empty() ? "(" : " OR ") + std::string("E") + std::to_string(k) + ".DESCRICAO STARTING WITH :PESQUISA";
        }
        return s + ")";
    }
    // The paths of the rows read, then the list in the mode's order (path and code, or code).
    void aposConsulta() override {
        auto& ds = dataSet();
        preenchendo_ = true;
        // The loop runs in code order because caminho changes DESCRICAO_ESTRUTURA. Under an index
        // on that field each post could move the row, and the loop would skip some rows or meet
        // others twice.
        ds.setIndexName("IDXCADASTRO");
        for (ds.first(); !ds.eof(); ds.next()) {
            caminho(ds);
        }
        // Folds the written paths into the data, so they do not remain as pending changes.
        ds.mergeChangeLog();
        // A negative modoAtual() means that the list is in code mode.
        ds.setIndexName(modoAtual() >= 0 ? "IDXMODO0" : "IDXCADASTRO");
        preenchendo_ = false;
        ui::FonteDados::avisaMudanca(ds);
    }

private:
    // Writes the path into the current row. Callers set preenchendo_ around it and merge the
    // change log afterwards.
    static void caminho(db::ClientDataSet& ds) {
        ds.edit();
        ds.fieldByName("DESCRICAO_ESTRUTURA").setAsString(caminho_estrutura(ds));
        ds.post();
    }

    // True while paths are being written. Without it, the first() in aposConsulta would reach the
    // handler at the top of the list and start another query.
    bool preenchendo_ = false;
};

}  // namespace

// Built on the first call and kept for the life of the program, so the reference and the c_str()
// taken in membro_estrutura_produto remain valid. Callers add their own WHERE and ORDER BY.
const std::string& selecao_estrutura() {
    static const std::string s =
        "SELECT E.EMPRESA, E.CADASTRO, CAST('' AS VARCHAR(300)) AS DESCRICAO_ESTRUTURA, E.DESCRICAO, "
        "E1.DESCRICAO AS DESCRICAO_E1, E2.DESCRICAO AS DESCRICAO_E2, E3.DESCRICAO AS DESCRICAO_E3, "
        "E4.DESCRICAO AS DESCRICAO_E4, E5.DESCRICAO AS DESCRICAO_E5, E6.DESCRICAO AS DESCRICAO_E6, E.INATIVO "
        "FROM CAD_ESTRUTURA_PRODUTO E" +
        juncoes();
    return s;
}

// Joins the level descriptions from the top down and skips empty ones: "Bebidas" and "Sucos" at
// levels 1 and 2 give "Bebidas - Sucos". The cut at 300 matches the width of DESCRICAO_ESTRUTURA
// in the select. The dataset must be on a row of selecao_estrutura().
QString caminho_estrutura(db::ClientDataSet& ds) {
    QStringList partes;
    for (const char* c : {"DESCRICAO_E1", "DESCRICAO_E2", "DESCRICAO_E3", "DESCRICAO_E4", "DESCRICAO_E5",
                          "DESCRICAO_E6"}) {
        const QString d = ds.fieldByName(c).asString();
        if (!d.isEmpty()) {
            partes << d;
        }
    }
    return partes.join(QStringLiteral(" - ")).left(300);
}

std::pair<db::Value, db::Value> estrutura_digitada(const QString& digitado) {
    // Stored in the mask's whole form: blanks in the missing digit places.
    const QString vazio = QString::fromLatin1(kBranco);
    // "001.002" has 7 characters and receives the blank code from offset 7 on, which makes it 29
    // long. Text that is already 29 or longer is left unchanged.
    const QString codigo = digitado.size() < vazio.size() ? digitado + vazio.mid(digitado.size()) : digitado;
    // With the dots removed, a code of blanks only counts as nothing typed, and no query is made.
    QString digitos = codigo;
    digitos.remove(QLatin1Char('.'));
    if (digitos.trimmed().isEmpty()) {
        return {};
    }
    db::Provider fonte(dm->Firebird, "CAD_ESTRUTURA_PRODUTO");
    fonte.setSql(selecao_estrutura() +
                 " WHERE E.EMPRESA = :EMPRESA AND E.CADASTRO >= :CADASTRO ORDER BY E.CADASTRO ROWS 1");
    fonte.param("EMPRESA") = empresa_atual;
    fonte.param("CADASTRO") = codigo;
    // Declared after fonte, so it is destroyed first and never outlives the provider it points to.
    db::ClientDataSet estrutura;
    estrutura.setProvider(&fonte);
    estrutura.open();
    // The padded code is returned even when no row comes back; only the description is then left
    // without a value.
    return {db::Value(codigo), estrutura.isEmpty() ? db::Value() : db::Value(caminho_estrutura(estrutura).left(50))};
}

// Describes the two windows and how to create them. Here d and c are references into m, so filling
// them fills the result, and each factory takes its copy only after its declaration is complete.
catalogos::Membro membro_estrutura_produto() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_estrutura_produto");
    d.titulo = QStringLiteral("Cadastro de Estrutura do Produto");
    d.tela_consulta = QStringLiteral("frmcons_estrutura_produto");
    d.tabela = "CAD_ESTRUTURA_PRODUTO";
    d.por_empresa = true;
    d.chave = forms::FonteChave::Texto;
    d.largura_chave = 30;
    d.rotulo_chave_vazia = QStringLiteral("Código da Estrutura do Produto");
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Estrutura do Produto"), "DESCRICAO", 407)
                      .obrigatorio()
                      .maximo(50);
    d.extras = {
        ui::edit("edtseo_titulo", QStringLiteral("Titulo SEO"), "SEO_TITULO", 407).maximo(250),
        ui::edit("edttaxonomia_google", QStringLiteral("Taxonomia Google"), "TAXONOMIA_GOOGLE", 120).maximo(15),
        ui::edit("edtseo_descricao", QStringLiteral("Descrição SEO"), "SEO_DESCRICAO", 407).maximo(250),
        ui::edit("edtseo_palavras_chave", QStringLiteral("Palavras Chave SEO"), "SEO_PALAVRAS_CHAVE", 407).maximo(250),
        ui::memo("meseo_texto_titulo", QStringLiteral("Texto Titulo SEO"), "SEO_TEXTO_TITULO", 500, 80),
        ui::memo("meseo_texto_rodape", QStringLiteral("Texto Rodapé SEO"), "SEO_TEXTO_RODAPE", 500, 80),
    };
    d.campos_teclas = {QStringLiteral("edtseo_descricao"), QStringLiteral("edtseo_palavras_chave"),
                       QStringLiteral("edttaxonomia_google")};
    d.rotulo_vazio = QStringLiteral("Descrição da Estrutura do Produto");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Estrutura do Produto");
    d.item_exclusao = QStringLiteral("Estrutura do Produto");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Estrutura do Produto não Informado ou Inexistente. Verifique...");
    // Capturing d copies the declaration it refers to, so the factory does not depend on the local
    // m. A field set on d below this point would not reach the window.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_estrutura_produto>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta da Estrutura do Produto");
    c.tabela = d.tabela;
    c.chave_texto = true;
    c.titulo_descricao = QStringLiteral("Descrição da Estrutura do Produto");
    c.selecao = selecao_estrutura().c_str();
    c.expressao_codigo = "E.CADASTRO";
    c.expressao_inativo = "";
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 200},
                 {"DESCRICAO_ESTRUTURA", c.titulo_descricao, 500},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    forms::ModoPesquisa modo;
    modo.caixa = "cbdescricao";
    modo.rotulo = QStringLiteral("Pesquisar pela Descrição ( F2 )");
    modo.tecla = Qt::Key_F2;
    // The full path is put together only on the client, so the server expression uses the node's
    // own description while the list field is the path, with the code to separate equal paths.
    modo.expressao = "E.DESCRICAO";
    modo.campo = "DESCRICAO_ESTRUTURA";
    modo.desempate_campo = "CADASTRO";
    modo.titulo_prompt = c.titulo_descricao;
    modo.tamanho_prompt = 300;
    c.modos = {modo};
    c.minimo_registros = 19;
    c.tipo_prompt_codigo = kTipo;
    c.tamanho_prompt_codigo = 30;
    // auto drops the reference, which makes this a real copy that the factory can keep after m is
    // returned.
    const auto declaracao = c;
    m.fabrica_consulta = [declaracao](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_estrutura_produto>(declaracao, pai);
    };
    return m;
}

}  // namespace zx::produtos
