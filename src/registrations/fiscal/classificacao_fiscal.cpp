// The NCM classifications (and service classifications), shared by every company, with their
// per-state ICMS rates and the legislation text that grounds each.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/numero_editado.h"
#include "registrations/fiscal/fiscal.h"
#include "registrations/fiscal/linhas_estado.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTableView>
#include <QLineEdit>

#include <cmath>

namespace zx::cadastros_fiscais {
namespace {

using Estado = db::ClientDataSet::State;

// Reserved by the updater, which also keeps it inactive.
const QString kReservada = QStringLiteral("9999.99.99");
// Not editable on a row taken from an imported classification table.
const char* const kImportados[] = {"edtaliquota_imposto_nacional", "edtaliquota_imposto_importacao",
                                   "edtexcessao_fiscal"};

// Shared by the line binding and the key handling of the grid, so both follow the same rules for
// the state.
const RegrasEstado kEstadoNcm = estado_unico(QStringLiteral("Classificação Fiscal"));

// The query of the lines has an EMPRESA parameter inside the legislation subquery; the window must
// give it a value before loading any line.
forms::DeclaracaoItens linhasNcm() {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_CLASSIFICACAO_FISCAL";
    i.ligacao = "CADASTRO";
    // The lines carry no company: the legislation is read against the company in use.
    i.colunas = ", ESTADO, (SELECT E.NOME_ESTADO FROM CAD_ALIQUOTA_ICMS_ESTADO E "
                "WHERE E.ESTADO = CAD_IT_CLASSIFICACAO_FISCAL.ESTADO) AS NOME_ESTADO, ALIQUOTA_ESTADO, LEGISLACAO, "
                "(SELECT CAST(SUBSTRING(L.DESCRICAO FROM 1 FOR 150) AS VARCHAR(150)) FROM CAD_LEGISLACAO L "
                "WHERE L.EMPRESA = :EMPRESA AND L.CADASTRO = CAD_IT_CLASSIFICACAO_FISCAL.LEGISLACAO) "
                "AS DESCRICAO_LEGISLACAO_STRING";
    i.nome_grade = QStringLiteral("dbclassificacao_fiscal");
    // The window finds these columns by field name, but Left on the rate relies on the state's
    // name standing between the state and the rate.
    i.grade = {{"ESTADO", QStringLiteral("Estado"), {}, false},
               {"NOME_ESTADO", QStringLiteral("Nome do Estado"), {}, true},
               {"ALIQUOTA_ESTADO", QStringLiteral("Alíquota Dif."), QStringLiteral(",0.00"), false},
               {"LEGISLACAO", QStringLiteral("Legislação"), {}, false},
               {"DESCRICAO_LEGISLACAO_STRING", QStringLiteral("Descrição da Legislação"), {}, true}};
    i.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Estado da Classificação Fiscal ?");
    return i;
}

double numero(const db::Field& f) {
    return f.isNull() ? 0.0 : f.asFloat();
}

// The legislation text of the company in use, cut to 150 characters; empty when none.
QString textoLegislacao(int codigo, bool& achou) {
    // The key is company and code together: the same legislation code may exist in more than one
    // company.
    db::Statement st(dm->Firebird, "SELECT DESCRICAO FROM CAD_LEGISLACAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    // Whether a row was found is reported apart from the text, because a legislation with an empty
    // description still exists.
    achou = st.next();
    // The text is taken before the statement is closed, and cut to the 150 characters that the
    // lines' own query also gives.
    QString texto = achou ? st.field(0).asString().left(150) : QString();
    st.close();
    return texto;
}

// Sets the code and its text together, so the line cannot show the text of another code. Used both
// for a typed code and for one picked in the lookup.
void preencheLegislacao(db::ClientDataSet& ds, int codigo) {
    bool achou = false;
    // A code of 0 or less does not query the database; achou stays false and both fields are
    // cleared, as for a code that is not found.
    const QString texto = codigo > 0 ? textoLegislacao(codigo, achou) : QString();
    // A line being inserted or edited already accepts values; only one at rest has to be put into
    // edit first.
    if (ds.state() == Estado::Browse) {
        ds.edit();
    }
    ds.fieldByName("LEGISLACAO").setValue(achou ? db::Value(codigo) : db::Value());
    ds.fieldByName("DESCRICAO_LEGISLACAO_STRING").setValue(achou ? db::Value(texto) : db::Value());
}

// The constructor sets the classification's query and the rules of its state lines, then ties the
// grid keys and the "Alterar" button to the methods below. The enabled state of the imported
// fields goes through habilita: opened on clearing, set for a new record, and narrowed by
// aposAlterar for an existing one.
class Tfrmcad_classificacao_fiscal_produto : public forms::JanelaCadastroItens {
public:
    Tfrmcad_classificacao_fiscal_produto(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastroItens(std::move(d), linhasNcm(), pai) {
        // The query brings the CEST description twice, as full text and as a string of up to 100
        // characters. Both are subqueries and are not columns of the classification's own table.
        provider().setSql(
            "SELECT CADASTRO, DESCRICAO, EXCESSAO_FISCAL, UNIDADE_MEDIDA_EXPORTACAO, ALIQUOTA_IMPOSTO_NACIONAL, "
            "ALIQUOTA_IMPOSTO_IMPORTACAO, ALIQUOTA_IMPOSTO_ESTADUAL, ALIQUOTA_IMPOSTO_MUNICIPAL, INATIVO, "
            "CLASSIFICACAO_IMPORTADA, TIPO_CLASSIFICACAO, CEST, "
            // The CEST's description is a binary blob holding UTF-8 text.
            "(SELECT CAST(C.DESCRICAO AS BLOB SUB_TYPE TEXT CHARACTER SET UTF8) FROM CAD_CEST C "
            "WHERE C.CADASTRO = CAD_CLASSIFICACAO_FISCAL.CEST) AS DESCRICAO_CEST, "
            "(SELECT CAST(SUBSTRING(CAST(C.DESCRICAO AS BLOB SUB_TYPE TEXT CHARACTER SET UTF8) FROM 1 FOR 100) "
            "AS VARCHAR(100) CHARACTER SET UTF8) FROM CAD_CEST C "
            "WHERE C.CADASTRO = CAD_CLASSIFICACAO_FISCAL.CEST) AS DESCRICAO_CEST_STRING "
            "FROM CAD_CLASSIFICACAO_FISCAL WHERE CADASTRO = :CADASTRO");
        // The dataset has to be reopened for the new query to take effect.
        dataSet().close();
        dataSet().open();
        // Comes before carregaItens, because loading the lines runs the subquery that uses the
        // company. The reload is made with a null key, as no classification has been chosen yet.
        itens().provider()->param("EMPRESA") = empresa_atual;
        carregaItens(db::Value());
        auto& it = itens();
        // A line's rate, taken to the nearest whole number (halves to even), must be above 0,
        // and the line needs a legislation text.
        it.afterPost = [](db::ClientDataSet& ds) {
            // nearbyint in its default mode takes 0.5 to 0, so that rate is refused, while 0.51
            // becomes 1 and passes. The rounding serves the test alone; the stored rate is not
            // altered. A null rate counts as 0.
            if (std::nearbyint(numero(ds.fieldByName("ALIQUOTA_ESTADO"))) <= 0) {
                mostra_mensagem(QStringLiteral("Aliquota Inválida. Verifique..."));
                // The line is already posted when this runs, so refusing it means removing it from
                // the grid; the user has to enter it again.
                ds.deleteRecord();
            } else if (ds.fieldByName("LEGISLACAO").isNull() || ds.fieldByName("LEGISLACAO").asInteger() < 1) {
                // Reached just when the rate was accepted, so a line with both faults shows one
                // message.
                mostra_mensagem(QStringLiteral("Legislação Inválida. Verifique..."));
                ds.deleteRecord();
            }
        };
        // The field handlers are installed again whenever the lines are opened, as they are set on
        // the fields of the open dataset.
        it.afterOpen = [](db::ClientDataSet& ds) {
            // Left as it was, the stored rate stays; typed, it is taken to the four decimals an
            // NF-e rate holds; a text that is no number leaves the rate as it was.
            ds.fieldByName("ALIQUOTA_ESTADO").onSetText = [](db::Field& f, const QString& texto) {
                const ui::NumeroEditado n = ui::numeroDaCelula(f, texto, 4);
                // Leaving the cell without a change must not write back the displayed text, which
                // has two decimals and would cut a stored 7.1234 to 7.12.
                if (!n.alterado) {
                    return;
                }
                if (!n.lido) {
                    mostra_mensagem(QStringLiteral("'%1' não é um Valor Válido.").arg(texto.trimmed()));
                    return;
                }
                // Clearing the cell stores null, not 0, which keeps the line eligible as
                // untouched. The value is dereferenced only after the unreadable case has returned
                // above.
                f.setValue(texto.trimmed().isEmpty() ? db::Value() : db::Value(*n.valor));
            };
            // Text that is no whole number converts to 0, and 0 clears both the code and its
            // description.
            ds.fieldByName("LEGISLACAO").onSetText = [&ds](db::Field&, const QString& texto) {
                preencheLegislacao(ds, texto.trimmed().toInt());
            };
        };
        // The lines were already opened by carregaItens before the handler was assigned, so it is
        // called once by hand for them.
        it.afterOpen(it);
        liga_linhas_estado(*this, kEstadoNcm);
        // A line counts as untouched while the state, the rate and the legislation are all empty;
        // the two descriptions are looked up and do not count.
        grade().linhaIntocada = [this] {
            return itens().fieldByName("ESTADO").asString().trimmed().isEmpty() &&
                   itens().fieldByName("ALIQUOTA_ESTADO").isNull() && itens().fieldByName("LEGISLACAO").isNull();
        };
        grade().tecla = [this](int tecla, Qt::KeyboardModifiers) { return teclaGrade(tecla); };
        // aposAlterar tests whether the window is in alteration, so it has an effect only if that
        // state has been entered by the time this slot runs.
        connect(static_cast<QAbstractButton*>(controle(QStringLiteral("btnalterar"))), &QAbstractButton::clicked, this,
                [this] { aposAlterar(); });
    }

protected:
    // The code's points alone are no code.
    bool chaveEmBranco() override {
        // Only the digits are looked at: a key holding just the mask's points gives an empty text
        // and counts as blank, while 9999.99.99 gives 99999999.
        return extrai_somente_numeros(dataSet().fieldByName("CADASTRO").asString()).trimmed().isEmpty();
    }
    void aoLimpar() override {
        forms::JanelaCadastroItens::aoLimpar();
        // Undoes the restrictions left by the previous record, which would otherwise carry over to
        // the next one.
        habilita(true, true);
    }
    void novoRegistro() override {
        // Any value other than "2" leaves the national and import fields editable in aposAlterar,
        // so a row typed here can be changed later.
        dataSet().fieldByName("CLASSIFICACAO_IMPORTADA").setAsString(QStringLiteral("1"));
        dataSet().fieldByName("TIPO_CLASSIFICACAO").setAsString(QStringLiteral("0"));
        // The imported fields follow the right to save in this screen; the inactive box is open
        // for any new record.
        habilita(permite_gravar_tela, true);
    }

private:
    void habilita(bool importados, bool inativo) {
        for (const char* nome : kImportados) {
            controle(QLatin1String(nome))->setEnabled(importados);
        }
        controle(QStringLiteral("cbinativo"))->setEnabled(inativo);
    }
    // After "Alterar": an imported row keeps its national and import rates and its exception
    // code; the reserved code keeps its inactive mark.
    void aposAlterar() {
        // The restrictions concern a stored row under alteration; in other cases the controls stay
        // as they are.
        if (!emAlteracao() || !existe()) {
            return;
        }
        // The two conditions are independent: an imported row can still be made inactive, and the
        // reserved code can keep its rates editable if it was not imported.
        habilita(dataSet().fieldByName("CLASSIFICACAO_IMPORTADA").asString() != QLatin1String("2"),
                 dataSet().fieldByName("CADASTRO").asString().trimmed() != kReservada);
    }
    // Returns true for a key dealt with here. The state keys come first, and the rest needs a
    // current cell, so without one the key is left alone.
    bool teclaGrade(int tecla) {
        if (tecla_linha_estado(*this, kEstadoNcm, tecla)) {
            return true;
        }
        const QModelIndex atual = tabela()->currentIndex();
        if (!atual.isValid()) {
            return false;
        }
        const auto& modelo = grade().modelo();
        const bool naLegislacao = atual.column() == modelo.colunaDoCampo("LEGISLACAO");
        // F4 is taken even outside alteration, where it opens nothing, so the line cannot be
        // changed through the lookup while the record is just being viewed.
        if (naLegislacao && tecla == Qt::Key_F4) {
            if (emAlteracao()) {
                consultaLegislacao();
            }
            return true;
        }
        // Unlike F4, this works in any state, since it opens the legislation's own registration
        // and writes nothing to the line.
        if (naLegislacao && tecla == Qt::Key_F3) {
            abreTela(QStringLiteral("frmcad_legislacao"), this);
            return true;
        }
        // The name between them is never typed: Left from the rate goes back to the state.
        if (tecla == Qt::Key_Left && atual.column() == modelo.colunaDoCampo("ALIQUOTA_ESTADO")) {
            // The rate is column 2 and the state column 0; an ordinary step left would stop on the
            // name in column 1.
            grade().vaiParaColuna(modelo.colunaDoCampo("ESTADO"));
            return true;
        }
        // Enter on the rate of an empty last line leaves the grid for the "Inativo" box.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && atual.column() == modelo.colunaDoCampo("ALIQUOTA_ESTADO") &&
            itens().fieldByName("ESTADO").asString().trimmed().isEmpty() &&
            atual.row() + 1 >= tabela()->model()->rowCount()) {
            controle(QStringLiteral("cbinativo"))->setFocus();
            return true;
        }
        return false;
    }
    // Sales legislation only.
    void consultaLegislacao() {
        // The lookup talks through global variables. They are set before it opens, and the answer
        // is read right after abreTela returns, so this depends on the call lasting until the
        // lookup is closed.
        texto_retorno = itens().fieldByName("DESCRICAO_LEGISLACAO_STRING").asString();
        // Zeroed first, so that closing the lookup without a choice is not mistaken for an earlier
        // answer.
        codigo_retorno = 0;
        filtro_relatorio = QStringLiteral("Venda");
        abreTela(QStringLiteral("frmcons_legislacao"), this);
        // Cleared at once, because the filter is global and would otherwise narrow the next screen
        // that reads it.
        filtro_relatorio.clear();
        if (codigo_retorno != 0) {
            preencheLegislacao(itens(), codigo_retorno);
            // The fields were filled by code and not through the cell, so the change is announced
            // for the display to follow.
            ui::FonteDados::avisaMudanca(itens());
        }
    }
};

// Description search: the upper-cased description containing the text as typed; the caller's
// goods-or-services choice narrows the list. Both are bound, never written into the statement.
class Tfrmcons_classificacao_fiscal_produto : public forms::JanelaConsulta {
public:
    using forms::JanelaConsulta::JanelaConsulta;

protected:
    // The condition names :TIPO under the same test with which parametros binds it; the two must
    // change together, or the statement would have an unbound parameter or a binding with no
    // place.
    std::string condicao() const override {
        return tipo_classificacao_consulta.trimmed().isEmpty() ? std::string() : std::string("TIPO_CLASSIFICACAO = :TIPO");
    }
    std::string condicaoPesquisa(int) const override {
        // The cast gives the parameter a type inside the concatenation, where Firebird has no
        // column to infer it from. CAFE becomes %CAFE% and matches anywhere in the description; a
        // % or _ in the typed text acts as a wildcard.
        return "UPPER(DESCRICAO) LIKE '%' || CAST(:PESQUISA AS VARCHAR(100)) || '%'";
    }
    // Pages come in description order, so the first one holds the first descriptions found.
    std::string ordemPesquisa(int, bool crescente) const override {
        // The code settles ties between equal descriptions, so rows keep a fixed order from page
        // to page. Both columns turn round together, making the descending order the exact
        // reverse.
        return crescente ? "DESCRICAO, CADASTRO" : "DESCRICAO DESC, CADASTRO DESC";
    }
    void parametros(db::Provider& p) const override {
        if (!tipo_classificacao_consulta.trimmed().isEmpty()) {
            p.param("TIPO") = tipo_classificacao_consulta.trimmed();
        }
    }
};

}  // namespace

catalogos::Membro membro_classificacao_fiscal() {
    // One format for the four tax rates, so they are shown and edited alike.
    const ui::FormatoCampo taxa{QStringLiteral("0.00"), QStringLiteral("0.00"), {}};
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_classificacao_fiscal_produto");
    d.titulo = QStringLiteral("Cadastro da Classificação Fiscal dos Produtos");
    d.tela_consulta = QStringLiteral("frmcons_classificacao_fiscal_produto");
    d.tabela = "CAD_CLASSIFICACAO_FISCAL";
    d.chave = forms::FonteChave::Texto;
    // The same 25 as the lookup's code prompt below, so a key that fits in one fits in the other.
    d.largura_chave = 25;
    d.rotulo_chave_vazia = QStringLiteral("Código da Classificação Fiscal do Produto");
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Classificação Fiscal do Produto"), "DESCRICAO", 407)
                      .obrigatorio()
                      .maximo(100);
    d.extras = {ui::edit("edtexcessao_fiscal", QStringLiteral("Excessão Fiscal"), "EXCESSAO_FISCAL", 80),
                ui::edit("edtunidade_medida_exportacao", QStringLiteral("Unid. Medida Exportação"),
                         "UNIDADE_MEDIDA_EXPORTACAO", 80)
                    .maiusculas()
                    .maximo(3),
                ui::edit("edtaliquota_imposto_nacional", QStringLiteral("Aliquota Nacional"), "ALIQUOTA_IMPOSTO_NACIONAL", 100)
                    .comFormato(taxa),
                ui::edit("edtaliquota_imposto_importacao", QStringLiteral("Aliquota Importação"),
                         "ALIQUOTA_IMPOSTO_IMPORTACAO", 100)
                    .comFormato(taxa),
                ui::edit("edtaliquota_imposto_estadual", QStringLiteral("Aliquota Estadual"), "ALIQUOTA_IMPOSTO_ESTADUAL", 100)
                    .comFormato(taxa),
                ui::edit("edtaliquota_imposto_municipal", QStringLiteral("Aliquota Municipal"),
                         "ALIQUOTA_IMPOSTO_MUNICIPAL", 100)
                    .comFormato(taxa)};
    d.campos_teclas = {QStringLiteral("edtunidade_medida_exportacao")};
    d.rotulo_vazio = QStringLiteral("Descrição da Classificação Fiscal do Produto");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Classificação Fiscal");
    d.item_exclusao = QStringLiteral("Classificação Fiscal do Produto");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro da Classificação Fiscal do Produto não Informado ou Inexistente. Verifique...");
    // The choice between goods and services is global, and it is cleared here when the
    // registration window is created. The lookup's factory does not clear it, so a choice made by
    // a caller before opening the lookup still holds.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        // Its own lookup lists goods and services alike.
        tipo_classificacao_consulta.clear();
        return std::make_unique<Tfrmcad_classificacao_fiscal_produto>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta da Classificação Fiscal dos Produtos");
    c.tabela = d.tabela;
    c.chave_texto = true;
    c.tamanho_descricao = 100;
    c.titulo_descricao = QStringLiteral("Descrição da Classificação Fiscal do Produto");
    c.tamanho_prompt_codigo = 25;
    c.tipo_prompt_codigo = QStringLiteral("classificacao fiscal");
    c.minimo_registros = 19;
    // The lookup needs its own class for the type filter and the description search. The capture
    // copies c, so this stays after its last assignment.
    m.fabrica_consulta = [c](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_classificacao_fiscal_produto>(c, pai);
    };
    return m;
}

}  // namespace zx::cadastros_fiscais
