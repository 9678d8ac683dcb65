// "Gravar" on a registration whose grid has a row still being typed: the row is kept and saved
// with the header, through its own checks; a new row never typed into is no row. Worked on the
// windows whose grids tell an untouched row by the family's own rule.

#include "common/uglobal.h"
#include "finance/payables/ucad_veiculo.h"
#include "forms/cadastro_itens.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/grade_itens.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

enum class Tela { FaixaCep, Veiculo, VeiculoOficina };

class CadastroItensGravarTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        pagar::registra_tela_cadastro_veiculo();
        for (const char* sql : {
                 "INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 1, 'FIAT', '1')",
                 "INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, INATIVO) "
                 "VALUES (1, 1, 'UNO', 1, '1')",
                 "UPDATE OR INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'LOJA') "
                 "MATCHING (EMPRESA, CADASTRO)",
                 "INSERT INTO CAD_ACESSORIO_VEICULO (CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'AR CONDICIONADO', '1')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (501, 'JOAO', '2')",
                 "UPDATE CAD_EMPRESA SET USA_PROPRIETARIO_VEICULO = '2' WHERE CADASTRO = 1",
                 "CREATE SEQUENCE CAD_VEICULO_001",
             }) {
            executa(sql);
        }
        for (const char* t : {"frmcad_faixa_cep", "frmcad_veiculo", "frmcad_veiculo_oficina"}) {
            direitos(QLatin1String(t), true, true, true);
        }
        mostra_botao_novo_consulta = false;
    }

    void limpa() {
        for (const char* sql : {"DELETE FROM CAD_FAIXA_CEP", "DELETE FROM CAD_IT_VEICULO_ACESSORIO",
                                "DELETE FROM CAD_IT_VEICULO_PENDENCIA_COMPRA", "DELETE FROM CAD_IT_VEICULO_PENDENCIA_VENDA",
                                "DELETE FROM CAD_IT_VEICULO_DESPESA", "DELETE FROM CAD_VEICULO_PROPRIETARIO",
                                "DELETE FROM CAD_VEICULO"}) {
            executa(sql);
        }
    }

    static QString nome(Tela t) {
        switch (t) {
            case Tela::FaixaCep:
                return QStringLiteral("frmcad_faixa_cep");
            case Tela::Veiculo:
                return QStringLiteral("frmcad_veiculo");
            case Tela::VeiculoOficina:
                return QStringLiteral("frmcad_veiculo_oficina");
        }
        return {};
    }

    // What the header's save requires, typed into a new record.
    static void cabecalho(Tela t, Driver& d) {
        switch (t) {
            case Tela::FaixaCep:
                d.digita(QStringLiteral("edtdescricao"), QStringLiteral("interior"));
                d.digita(QStringLiteral("edtcep_inicial"), QStringLiteral("13000000"));
                d.digita(QStringLiteral("edtcep_final"), QStringLiteral("13499999"));
                break;
            case Tela::Veiculo:
                d.digita(QStringLiteral("edtdescricao"), QStringLiteral("carro"));
                d.digita(QStringLiteral("edtplaca"), QStringLiteral("BBB-1001"));
                d.digita(QStringLiteral("edtmodelo_veiculo"), QStringLiteral("1"));
                d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
                d.digita(QStringLiteral("edtreducao_calculo_icms"), QStringLiteral("10"));
                break;
            case Tela::VeiculoOficina:
                d.digita(QStringLiteral("edtdescricao"), QStringLiteral("carro"));
                d.digita(QStringLiteral("edtplaca"), QStringLiteral("ABC1D23"));
                d.digita(QStringLiteral("edtmodelo_veiculo"), QStringLiteral("1"));
                d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
                break;
        }
    }

    static QString cabecalhosGravados(Tela t) {
        return t == Tela::FaixaCep ? QStringLiteral("SELECT COUNT(*) FROM CAD_FAIXA_CEP")
                                   : QStringLiteral("SELECT COUNT(*) FROM CAD_VEICULO");
    }

    // The grid's page shown (from the save button, so no field of a hidden page hands the focus
    // on) and the focus given to the grid, as a click on it gives it.
    static void entraNaGrade(Driver& d, QTableView* grade) {
        d.foca(QStringLiteral("btngravar"));
        for (QWidget* p = grade; p && p->parentWidget(); p = p->parentWidget()) {
            if (auto* abas = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget())) {
                abas->setCurrentWidget(p);
            }
        }
        grade->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
};

// Each cell typed key by key, Enter between cells; the last one's editor is still open when
// "Gravar" comes, by F10 or by a click on the button.
TEST_F(CadastroItensGravarTest, ARowStillBeingTypedIsSavedWithTheHeaderAndAnUntypedOneIsNot) {
    const struct {
        const char* nome;
        Tela tela;
        std::size_t lista;
        int coluna;             // where the typing starts
        QStringList celulas;    // empty: the new row is never typed into
        bool f10;               // otherwise the button is clicked
        const char* consulta;   // the list's stored rows
        QStringList esperadas;
        QStringList mensagens;  // a refusal: nothing is stored
    } casos[] = {
        {"faixa fixa digitada", Tela::FaixaCep, 0, 1, {"10", "5"}, true,
         "SELECT SEQ, UNIDADE, QUANTIDADE, VALOR_FIXO FROM CAD_IT_FAIXA_CEP_FIXO", {"1|KG|10|5"}, {}},
        {"faixa excedente digitada", Tela::FaixaCep, 1, 0, {"kg", "2"}, false,
         "SELECT SEQ, UNIDADE, VALOR_EXCEDENTE FROM CAD_IT_FAIXA_CEP_EXCEDENTE", {"1|KG|2"}, {}},
        {"faixa nunca digitada", Tela::FaixaCep, 0, 1, {}, true,
         "SELECT SEQ FROM CAD_IT_FAIXA_CEP_FIXO", {}, {}},
        {"acessório digitado", Tela::Veiculo, 0, 0, {"1"}, true,
         "SELECT SEQ, ACESSORIO_VEICULO FROM CAD_IT_VEICULO_ACESSORIO", {"1|1"}, {}},
        {"pendência da compra digitada", Tela::Veiculo, 1, 1, {"trocar pneu"}, false,
         "SELECT SEQ, DESCRICAO, STATUS FROM CAD_IT_VEICULO_PENDENCIA_COMPRA", {"1|TROCAR PNEU|Pendente"}, {}},
        {"pendência da venda digitada", Tela::Veiculo, 2, 1, {"lavar"}, true,
         "SELECT SEQ, DESCRICAO, STATUS FROM CAD_IT_VEICULO_PENDENCIA_VENDA", {"1|LAVAR|Pendente"}, {}},
        {"despesa digitada", Tela::Veiculo, 3, 1, {"oleo", "50"}, false,
         "SELECT SEQ, DESCRICAO, VALOR FROM CAD_IT_VEICULO_DESPESA", {"1|OLEO|50"}, {}},
        {"despesa sem valor", Tela::Veiculo, 3, 1, {"oleo"}, true, "SELECT SEQ FROM CAD_IT_VEICULO_DESPESA", {},
         {"Atenção: Valor da Despesa não Informado ou Inválido. Verifique..."}},
        {"despesa nunca digitada", Tela::Veiculo, 3, 1, {}, false, "SELECT SEQ FROM CAD_IT_VEICULO_DESPESA", {}, {}},
        // Typed, a row with only its own date left is no empty row.
        {"pendência concluída sem descrição", Tela::Veiculo, 1, 3, {"c"}, true,
         "SELECT SEQ FROM CAD_IT_VEICULO_PENDENCIA_COMPRA", {},
         {"Atenção: Descrição da Pendência de Compra não Informado. Verifique..."}},
        {"despesa só com data", Tela::Veiculo, 3, 0, {"15/03/2021"}, false, "SELECT SEQ FROM CAD_IT_VEICULO_DESPESA", {},
         {"Atenção: Descrição da Despesa não Informado. Verifique..."}},
        {"proprietário digitado", Tela::VeiculoOficina, 0, 0, {"501"}, false,
         "SELECT SEQ, PROPRIETARIO FROM CAD_VEICULO_PROPRIETARIO", {"1|501"}, {}},
        {"proprietário nunca digitado", Tela::VeiculoOficina, 0, 0, {}, true,
         "SELECT SEQ FROM CAD_VEICULO_PROPRIETARIO", {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        auto j = abre(nome(c.tela));
        ASSERT_NE(j, nullptr);
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        test::mensagens();
        auto& w = static_cast<forms::JanelaCadastroItens&>(*j);
        Driver d(j.get());
        cabecalho(c.tela, d);
        entraNaGrade(d, w.tabela(c.lista));
        ASSERT_EQ(w.itens(c.lista).state(), db::ClientDataSet::State::Insert);
        w.grade(c.lista).vaiParaColuna(c.coluna);
        for (int i = 0; i < c.celulas.size(); ++i) {
            if (i > 0) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            for (const QChar ch : c.celulas[i]) {
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            }
        }
        if (c.f10) {
            d.tecla(Qt::Key_F10);
        } else {
            QTest::mouseClick(d.controle<QAbstractButton>(QStringLiteral("btngravar")), Qt::LeftButton);
        }
        EXPECT_EQ(test::mensagens(), c.mensagens);
        EXPECT_EQ(linhas(QLatin1String(c.consulta)), c.esperadas);
        EXPECT_EQ(linhas(cabecalhosGravados(c.tela)), QStringList{c.mensagens.isEmpty() ? "1" : "0"});
        if (!c.mensagens.isEmpty()) {
            // Refused, the row stays as typed, to be mended.
            EXPECT_EQ(w.itens(c.lista).state(), db::ClientDataSet::State::Insert);
        }
    }
}

}  // namespace
}  // namespace zx
