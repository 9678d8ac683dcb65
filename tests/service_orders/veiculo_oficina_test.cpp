// The workshop's vehicles and vehicle models worked through their windows on the template
// database: numbering by the generator or a typed code, the owners kept under the company's
// setting and saved with the vehicle, the duplicate plate, deletion refused by the database,
// and the model's required fields and brand.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "forms/estado_consulta.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/catalogs/catalogos.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace zx::test {
namespace veiculo_oficina_teste {

const QString kTelaVeiculo = QStringLiteral("frmcad_veiculo_oficina");
const QString kTelaModelo = QStringLiteral("frmcad_modelo_veiculo");

forms::JanelaCadastroItens& janela(QDialog* j) {
    return *static_cast<forms::JanelaCadastroItens*>(j);
}

class VeiculoOficinaTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_ordem_servico();
        for (const char* sql : {
                 "INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, "
                 "1, 'FIAT', '1')",
                 "INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, "
                 "INATIVO) "
                 "VALUES (1, 1, 'UNO', 1, '1')",
                 "UPDATE OR INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, "
                 "1, 'OFICINA') "
                 "MATCHING (EMPRESA, CADASTRO)",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (501, 'JOAO', '2')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (502, 'MARIA', '2')",
                 "CREATE SEQUENCE CAD_VEICULO_001",
             }) {
            executa(sql);
        }
        geradorEm(34);
        direitos(kTelaVeiculo, true, true, true);
        direitos(kTelaModelo, true, true, true);
    }

    // The company's vehicle generator hands out `atual` + 1 next.
    void geradorEm(int atual) {
        executa("ALTER SEQUENCE CAD_VEICULO_001 RESTART WITH " + std::to_string(atual));
    }

    QString geradorAtual() {
        return linhas(QStringLiteral("SELECT GEN_ID(CAD_VEICULO_001, 0) FROM RDB$DATABASE"))
            .value(0);
    }

    void usaProprietario(bool usa) {
        executa(std::string("UPDATE CAD_EMPRESA SET USA_PROPRIETARIO_VEICULO = '") +
                (usa ? "2" : "1") + "' WHERE CADASTRO = 1");
    }

    void veiculo(int codigo, const QString& placa) {
        executa(QStringLiteral("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA, "
                               "MODELO_VEICULO, CENTRO_CUSTO, "
                               "INATIVO) VALUES (1, %1, 'VEICULO %1', '%2', 1, 1, '1')")
                    .arg(codigo)
                    .arg(placa)
                    .toStdString());
    }

    void proprietario(int veiculo, int seq, int pessoa) {
        executa(QStringLiteral(
                    "INSERT INTO CAD_VEICULO_PROPRIETARIO (EMPRESA, CADASTRO, SEQ, PROPRIETARIO) "
                    "VALUES (1, %1, %2, %3)")
                    .arg(veiculo)
                    .arg(seq)
                    .arg(pessoa)
                    .toStdString());
    }

    std::unique_ptr<QDialog> abre(const QString& tela) {
        auto j = criaTela(tela);
        EXPECT_NE(j, nullptr) << tela.toStdString();
        if (j) {
            j->show();
            QCoreApplication::processEvents();
        }
        return j;
    }

    // What every vehicle save requires, typed.
    static void preenche(Driver& d, const QString& descricao, const QString& placa) {
        d.digita(QStringLiteral("edtdescricao"), descricao);
        d.digita(QStringLiteral("edtplaca"), placa);
        d.digita(QStringLiteral("edtmodelo_veiculo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
    }

    // The stored vehicle shown and being changed, the focus in its owners on the first row.
    std::unique_ptr<QDialog> proprietariosEmAlteracao(int codigo) {
        auto j = abre(kTelaVeiculo);
        Driver d(j.get());
        mostra(d, codigo);
        d.clica(QStringLiteral("btnalterar"));
        d.foca(QStringLiteral("dbproprietario"));
        auto& m = janela(j.get()).grade().modelo();
        m.vaiPara(0);
        janela(j.get()).tabela()->setCurrentIndex(m.index(0, 0));
        return j;
    }

    // Shows the stored vehicle through its code.
    static void mostra(Driver& d, int codigo) {
        d.digita(QStringLiteral("edtcadastro"), QString::number(codigo));
        d.foca(QStringLiteral("edtdescricao"));
    }
};

// Types an owner code into the current row, as the cell's editor hands the text over, and
// presses Enter in the grid.
void digitaProprietario(QDialog* j, const QString& codigo) {
    auto& m = janela(j).grade().modelo();
    ASSERT_TRUE(
        m.setData(m.index(m.linhaAtual(), m.colunaDoCampo("PROPRIETARIO")), codigo, Qt::EditRole));
    QTest::keyClick(janela(j).tabela(), Qt::Key_Return);
}

// The owners the grid lists, "code|name", posted rows only.
QStringList proprietariosNaGrade(QDialog* j) {
    auto* m = janela(j).tabela()->model();
    QStringList l;
    for (int i = 0; i < m->rowCount(); ++i) {
        const QString codigo = m->index(i, 0).data().toString().trimmed();
        if (!codigo.isEmpty()) {
            l << codigo + QLatin1Char('|') + m->index(i, 1).data().toString();
        }
    }
    return l;
}

// A new vehicle with two owners takes the generator's value at the save (another workstation may
// have taken the one shown), and its owners take it too, numbered 1 and 2; a typed code below the
// generator is kept and the generator left as it was.
TEST_F(VeiculoOficinaTest, ANewVehicleAndItsOwnersTakeTheCodeOfTheSave) {
    usaProprietario(true);
    const struct {
        int gerador;
        std::optional<int> digitado;
        bool outra_estacao;
        int gravado;
        int gerador_depois;
    } casos[] = {{34, std::nullopt, false, 35, 35},
                 {34, std::nullopt, true, 36, 36},
                 {39, 12, false, 12, 39}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravado);
        executa("DELETE FROM CAD_VEICULO_PROPRIETARIO");
        executa("DELETE FROM CAD_VEICULO");
        geradorEm(c.gerador);
        auto j = abre(kTelaVeiculo);
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::number(c.gerador + 1));
        if (c.digitado) {
            mostra(d, *c.digitado);
            EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::number(*c.digitado));
        }
        ++n;
        preenche(d, QStringLiteral("carro %1").arg(n), QStringLiteral("ABC1D2%1").arg(n));
        d.foca(QStringLiteral("dbproprietario"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_modelo_veiculo")),
                  QStringLiteral("FIAT / UNO"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_centro_custo")), QStringLiteral("OFICINA"));
        EXPECT_EQ(janela(j.get()).tabela()->currentIndex().column(), 0);
        digitaProprietario(j.get(), QStringLiteral("501"));
        digitaProprietario(j.get(), QStringLiteral("502"));
        EXPECT_EQ(proprietariosNaGrade(j.get()), (QStringList{"501|JOAO", "502|MARIA"}));
        if (c.outra_estacao) {
            linhas(QStringLiteral("SELECT GEN_ID(CAD_VEICULO_001, 1) FROM RDB$DATABASE"));
        }
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList());
        const QString codigo = QString::number(c.gravado);
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT CADASTRO, DESCRICAO, PLACA, MODELO_VEICULO, CENTRO_CUSTO, INATIVO "
                      "FROM CAD_VEICULO")),
                  QStringList{codigo + QStringLiteral("|CARRO %1|ABC-1D2%1|1|1|1").arg(n)});
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT EMPRESA, CADASTRO, SEQ, PROPRIETARIO FROM CAD_VEICULO_PROPRIETARIO "
                      "ORDER BY SEQ")),
                  (QStringList{"1|" + codigo + "|1|501", "1|" + codigo + "|2|502"}));
        EXPECT_EQ(geradorAtual(), QString::number(c.gerador_depois));
        // Each vehicle saved is audited; its owners are not.
        EXPECT_EQ(
            linhasHistorico(QStringLiteral("SELECT NOME_TABELA, COUNT(*) FROM HISTORICO_SISTEMA "
                                           "GROUP BY NOME_TABELA")),
            QStringList{QStringLiteral("CAD_VEICULO|%1").arg(n)});
        // A new row follows, without owners.
        EXPECT_EQ(proprietariosNaGrade(j.get()), QStringList());
    }
}

// Typing a plate another vehicle of the company has (the mask makes its letters capitals and puts
// the dash) shows that vehicle instead of a second one; a plate nobody has leaves the new row as
// it is, with the plate as stored.
TEST_F(VeiculoOficinaTest, APlateAnotherVehicleHoldsSwitchesTheWindowToIt) {
    veiculo(7, QStringLiteral("AAA-1111"));
    const struct {
        const char* placa;
        const char* cadastro;
        const char* descricao;
        const char* placa_mostrada;
        bool alterar;
    } casos[] = {{"aaa1111", "7", "VEICULO 7", "AAA-1111", true},
                 {"AAA1112", "35", "OUTRO", "AAA-1112", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.placa);
        auto j = abre(kTelaVeiculo);
        Driver d(j.get());
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("outro"));
        d.digita(QStringLiteral("edtplaca"), QLatin1String(c.placa));
        d.foca(QStringLiteral("edtano_fabricacao"));
        QCoreApplication::processEvents();
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QLatin1String(c.cadastro));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QLatin1String(c.descricao));
        EXPECT_EQ(d.texto(QStringLiteral("edtplaca")), QLatin1String(c.placa_mostrada));
        EXPECT_EQ(d.habilitado(QStringLiteral("btnalterar")), c.alterar);
        EXPECT_EQ(d.habilitado(QStringLiteral("btngravar")), !c.alterar);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_VEICULO")), QStringList{"1"});
    }
}

// Clicks the "..." at the right end of the owner cell of the current row (the first when none).
void clicaReticencias(QDialog* j) {
    auto* grade = janela(j).tabela();
    const int linha = std::max(grade->currentIndex().row(), 0);
    const QRect r = grade->visualRect(grade->model()->index(linha, 0));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 3, r.center().y()));
}

// Without the company's setting the owners grid is neither shown nor at work, and a save leaves
// the stored owners as they were; with it the choice of the owner cell's "..." is saved.
TEST_F(VeiculoOficinaTest, WithoutTheCompanySettingOwnersAreNeitherShownNorSaved) {
    veiculo(7, QStringLiteral("AAA-1111"));
    for (const bool usa : {true, false}) {
        SCOPED_TRACE(usa);
        executa("DELETE FROM CAD_VEICULO_PROPRIETARIO");
        proprietario(7, 1, 501);
        usaProprietario(usa);
        auto j = abre(kTelaVeiculo);
        Driver d(j.get());
        EXPECT_EQ(d.visivel(QStringLiteral("dbproprietario")), usa);
        EXPECT_EQ(d.habilitado(QStringLiteral("dbproprietario")), usa);
        mostra(d, 7);
        d.clica(QStringLiteral("btnalterar"));
        d.digita(QStringLiteral("edtdescricao"),
                 usa ? QStringLiteral("com dono") : QStringLiteral("sem dono"));
        TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 502);
        if (usa) {
            d.foca(QStringLiteral("dbproprietario"));
        }
        clicaReticencias(j.get());
        EXPECT_EQ(pessoas.aberturas, usa ? 1 : 0);
        if (usa) {
            EXPECT_EQ(proprietariosNaGrade(j.get()), (QStringList{"501|JOAO", "502|MARIA"}));
            QTest::keyClick(janela(j.get()).tabela(), Qt::Key_Return);
        }
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_VEICULO WHERE CADASTRO = 7")),
                  QStringList{usa ? QStringLiteral("COM DONO") : QStringLiteral("SEM DONO")});
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT SEQ, PROPRIETARIO FROM CAD_VEICULO_PROPRIETARIO ORDER BY SEQ")),
                  usa ? (QStringList{"1|501", "2|502"}) : QStringList{"1|501"});
    }
}

// An owner code no person has is cleared when typed and its row goes when posted, by moving off
// it or by Enter, which on that empty last row also leaves the grid for "Inativo".
TEST_F(VeiculoOficinaTest, AnOwnerCodeNoPersonHasDisappearsWhenPosted) {
    usaProprietario(true);
    const struct {
        int tecla;
        const char* foco;
    } casos[] = {{Qt::Key_Up, "dbproprietario"}, {Qt::Key_Return, "cbinativo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.foco);
        executa("DELETE FROM CAD_VEICULO_PROPRIETARIO");
        executa("DELETE FROM CAD_VEICULO");
        auto j = abre(kTelaVeiculo);
        Driver d(j.get());
        preenche(d, QStringLiteral("carro"), QStringLiteral("ABC1D23"));
        d.foca(QStringLiteral("dbproprietario"));
        digitaProprietario(j.get(), QStringLiteral("501"));
        auto& m = janela(j.get()).grade().modelo();
        ASSERT_TRUE(m.setData(m.index(m.linhaAtual(), 0), QStringLiteral("999"), Qt::EditRole));
        EXPECT_EQ(m.index(m.linhaAtual(), 0).data().toString().trimmed(), QString());
        QTest::keyClick(janela(j.get()).tabela(), static_cast<Qt::Key>(c.tecla));
        EXPECT_EQ(d.focado(), QLatin1String(c.foco));
        EXPECT_EQ(janela(j.get()).tabela()->model()->rowCount(), 1);
        EXPECT_EQ(proprietariosNaGrade(j.get()), QStringList{"501|JOAO"});
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT SEQ, PROPRIETARIO FROM CAD_VEICULO_PROPRIETARIO ORDER BY SEQ")),
                  QStringList{"1|501"});
    }
}

// Tab from the owner to the name goes on to the next row, a new one past the last.
TEST_F(VeiculoOficinaTest, LeavingTheOwnerForTheNameGoesToTheNextRow) {
    usaProprietario(true);
    veiculo(7, QStringLiteral("AAA-1111"));
    proprietario(7, 1, 501);
    // Entering started a second row, left for the first, whose name Tab passes by.
    auto j = proprietariosEmAlteracao(7);
    Driver d(j.get());
    auto* grade = janela(j.get()).tabela();
    auto& m = janela(j.get()).grade().modelo();
    ASSERT_EQ(m.rowCount(), 1);
    QTest::keyClick(grade, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(grade->currentIndex().row(), 1);
    EXPECT_EQ(grade->currentIndex().column(), 0);
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(mensagens(), QStringList());
}

// Delete on an owner asks with the owner's name; "Não" keeps it, "Sim" takes it out at the save;
// Ctrl+Delete does nothing.
TEST_F(VeiculoOficinaTest, DeleteOnAnOwnerAsksWithItsName) {
    usaProprietario(true);
    veiculo(7, QStringLiteral("AAA-1111"));
    proprietario(7, 1, 501);
    proprietario(7, 2, 502);
    const QString pergunta =
        QStringLiteral("Confirmação: Desejas Realmente Excluir JOAO do Veículo ?");
    const struct {
        Qt::KeyboardModifiers mods;
        bool resposta;
        bool pergunta;
        QStringList restam;
    } casos[] = {{Qt::NoModifier, false, true, {"501", "502"}},
                 {Qt::ControlModifier, true, false, {"501", "502"}},
                 {Qt::NoModifier, true, true, {"502"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.restam.join(QLatin1Char(',')).toStdString() +
                     (c.resposta ? " sim" : " nao"));
        auto j = proprietariosEmAlteracao(7);
        Driver d(j.get());
        messages().answers = {c.resposta};
        QTest::keyClick(janela(j.get()).tabela(), Qt::Key_Delete, c.mods);
        EXPECT_EQ(mensagens(), c.pergunta ? QStringList{pergunta} : QStringList());
        messages().answers.clear();
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT PROPRIETARIO FROM CAD_VEICULO_PROPRIETARIO ORDER BY SEQ")),
                  c.restam);
    }
}

// Entering the owners runs the vehicle's checks first: a required field missing (left blank, or
// a code nothing has, which clears the code and its name) is said, with the focus on it, and no
// owner row starts.
TEST_F(VeiculoOficinaTest, EnteringTheOwnersChecksTheVehicleFirst) {
    usaProprietario(true);
    const struct {
        const char* campo;
        const char* texto;
        const char* rotulo;
        const char* nome;  // the name box the code fills
    } casos[] = {{"edtdescricao", " ", "Descrição do Veículo", nullptr},
                 {"edtplaca", " ", "Placa do Veículo", nullptr},
                 {"edtmodelo_veiculo", " ", "Modelo do Veículo", "edtdescricao_modelo_veiculo"},
                 {"edtmodelo_veiculo", "99", "Modelo do Veículo", "edtdescricao_modelo_veiculo"},
                 {"edtcentro_custo", " ", "Centro de Custo", "edtdescricao_centro_custo"},
                 {"edtcentro_custo", "99", "Centro de Custo", "edtdescricao_centro_custo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " '" + c.texto + "'");
        auto j = abre(kTelaVeiculo);
        Driver d(j.get());
        preenche(d, QStringLiteral("carro"), QStringLiteral("ABC1D23"));
        d.digita(QLatin1String(c.campo), QLatin1String(c.texto));
        d.foca(QStringLiteral("dbproprietario"));
        if (c.nome) {
            EXPECT_EQ(d.texto(QLatin1String(c.nome)), QString());
        }
        // A cost centre nobody registered is said as its field is left, which keeps the focus.
        const bool inexistente = std::string(c.campo) == "edtcentro_custo" && std::string(c.texto) == "99";
        EXPECT_EQ(mensagens(), inexistente ? QStringList{QStringLiteral("Atenção: Centro Custo não Informado ou Inexistente. Verifique...")}
                                           : QStringList{QStringLiteral("Atenção Exclusão: ") + QString::fromUtf8(c.rotulo) +
                                                         QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...")});
        EXPECT_EQ(d.focado(), QLatin1String(c.campo));
        EXPECT_EQ(janela(j.get()).tabela()->model()->rowCount(), 0);
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_VEICULO")), QStringList{"0"});
    }
}

// Deleting asks with the vehicle's description; a vehicle an order names is refused by the
// database: said, everything rolled back (the vehicle, its owners, no audit row); one nobody
// names goes with its owners, also where the company keeps none.
TEST_F(VeiculoOficinaTest, DeletingAVehicleAnOrderNamesIsRefusedByTheDatabaseAndRolledBack) {
    const struct {
        const char* usado_por;  // the order that names the vehicle, none: free
        bool usa;
    } casos[] = {{"MOV_PEDIDO_VENDA", true}, {"MOV_ORDEM_SERVICO", false}, {nullptr, true},
                 {nullptr, false}};
    for (const auto& [usado_por, usa] : casos) {
        const bool usado = usado_por != nullptr;
        SCOPED_TRACE(std::string(usado ? usado_por : "free") + (usa ? " owners kept" : " no owners"));
        usaProprietario(usa);
        executa("DELETE FROM MOV_PEDIDO_VENDA");
        executa("DELETE FROM MOV_ORDEM_SERVICO");
        executa("DELETE FROM CAD_VEICULO_PROPRIETARIO");
        executa("DELETE FROM CAD_VEICULO");
        veiculo(7, QStringLiteral("AAA-1111"));
        proprietario(7, 1, 501);
        proprietario(7, 2, 502);
        if (usado && QByteArray(usado_por) == "MOV_PEDIDO_VENDA") {
            executa(
                "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO, EMISSAO_CRIPTOGRAFADO, "
                "VEICULO) "
                "VALUES (1, 1, '2024-05-21', 'X', 7)");
        } else if (usado) {
            executa(
                "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, EMISSAO, "
                "EMISSAO_CRIPTOGRAFADO, CLIENTE, VEICULO, STATUS) VALUES (1, 1, 'FREIO', "
                "'2024-05-21', 'X', 501, 7, 'Aberta')");
        }
        const QStringList auditoria =
            linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA"));
        auto j = abre(kTelaVeiculo);
        Driver d(j.get());
        mostra(d, 7);
        EXPECT_EQ(proprietariosNaGrade(j.get()), (QStringList{"501|JOAO", "502|MARIA"}));
        messages().answers = {true};
        d.clica(QStringLiteral("btnexcluir"));
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), usado ? 2 : 1) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(m[0],
                  QStringLiteral("Exclusão: Desejas Realmente Excluir o Veículo|VEICULO 7 ?"));
        if (usado) {
            EXPECT_TRUE(m[1].startsWith(
                            QStringLiteral("Atenção: Não foi Possível Excluir o Registro de ")) &&
                        m[1].endsWith(QStringLiteral(" Vinculados a ele. Verifique...")))
                << m[1].toStdString();
            EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
                      auditoria);
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_VEICULO")),
                  QStringList{usado ? "1" : "0"});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_VEICULO_PROPRIETARIO")),
                  QStringList{usado ? "2" : "0"});
        // A new row follows either way.
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("35"));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    }
}

// The model window: its description and brand are required, in that order; a brand code no brand
// has is cleared; a known one shows its description, typed or chosen in the brand lookup (F4).
TEST_F(VeiculoOficinaTest, TheModelWindowRequiresItsDescriptionAndAKnownBrand) {
    executa("CREATE SEQUENCE CAD_MODELO_VEICULO_001");
    executa("ALTER SEQUENCE CAD_MODELO_VEICULO_001 RESTART WITH 1");
    executa(
        "INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 2, "
        "'VOLKSWAGEN', '1')");
    const QString falta = QStringLiteral(
        "Atenção Exclusão: %1 não informado. Preencha o campo para poder salvar o registro...");
    const struct {
        const char* descricao;
        const char* marca;  // nullptr: chosen in the lookup
        const char* nome_marca;
        const char* recusa;  // the required field said, or none: saved
        const char* foco;
    } casos[] = {{"", "2", "VOLKSWAGEN", "Descrição do Modelo do Veículo", "edtdescricao"},
                 {"gol", "", "", "Marca do Veículo", "edtmarca_veiculo"},
                 {"gol", "99", "", "Marca do Veículo", "edtmarca_veiculo"},
                 {"gol", "2", "VOLKSWAGEN", nullptr, nullptr},
                 {"fox", nullptr, "VOLKSWAGEN", nullptr, nullptr}};
    catalogos::registra_telas();
    int gravados = 1;  // the model the fixture made
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.descricao) + "/" + (c.marca ? c.marca : "F4"));
        auto j = abre(kTelaModelo);
        Driver d(j.get());
        d.digita(QStringLiteral("edtdescricao"), QLatin1String(c.descricao));
        if (c.marca) {
            d.digita(QStringLiteral("edtmarca_veiculo"), QLatin1String(c.marca));
            d.foca(QStringLiteral("cbinativo"));
        } else {
            d.foca(QStringLiteral("edtmarca_veiculo"));
            // The brand lookup lists FIAT and VOLKSWAGEN: the second is chosen.
            const QStringList abertas = comJanelas(
                [&] { d.tecla(Qt::Key_F4); }, {[](Driver& consulta) {
                    auto* grade = consulta.controle<QTableView>(QStringLiteral("dbconsulta"));
                    grade->setCurrentIndex(grade->model()->index(1, 0));
                    consulta.clica(QStringLiteral("btnselecionar"));
                }});
            EXPECT_EQ(abertas, QStringList{"frmcons_marca_veiculo"});
        }
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_marca_veiculo")),
                  QLatin1String(c.nome_marca));
        d.clica(QStringLiteral("btngravar"));
        if (c.recusa) {
            // A brand nobody registered was said when its field was left.
            const QStringList antes = c.marca && std::string(c.marca) == "99"
                                          ? QStringList{QStringLiteral("Atenção: Marca Veículo não Informado ou Inexistente. Verifique...")}
                                          : QStringList();
            EXPECT_EQ(mensagens(), antes + QStringList{falta.arg(QString::fromUtf8(c.recusa))});
            EXPECT_EQ(d.focado(), QLatin1String(c.foco));
        } else {
            EXPECT_EQ(mensagens(), QStringList());
            ++gravados;
            EXPECT_EQ(
                linhas(QStringLiteral(
                           "SELECT DESCRICAO, MARCA_VEICULO, INATIVO FROM CAD_MODELO_VEICULO "
                           "WHERE CADASTRO = %1")
                           .arg(gravados)),
                QStringList{QString::fromLatin1(c.descricao).toUpper() + QStringLiteral("|2|1")});
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_MODELO_VEICULO")),
                  QStringList{QString::number(gravados)});
    }
}

// The owners' rows start, change and go only while the vehicle is being changed: before
// "Alterar" entering the grid starts no row, and F4, the owner cell's "..." and Delete do
// nothing; after it both open the person lookup for customers, from the server, and take its
// choice.
TEST_F(VeiculoOficinaTest, TheOwnersGridActsOnlyWhileTheVehicleIsBeingChanged) {
    usaProprietario(true);
    veiculo(7, QStringLiteral("AAA-1111"));
    proprietario(7, 1, 501);
    for (const bool alterando : {false, true}) {
        SCOPED_TRACE(alterando);
        auto j = abre(kTelaVeiculo);
        Driver d(j.get());
        mostra(d, 7);
        if (alterando) {
            d.clica(QStringLiteral("btnalterar"));
        }
        d.foca(QStringLiteral("dbproprietario"));
        EXPECT_EQ(janela(j.get()).tabela()->model()->rowCount(), alterando ? 2 : 1);
        TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 502);
        consulta_fornecedores = true;
        origem_dados = QStringLiteral("Frente Caixa");
        d.tecla(Qt::Key_F4);
        clicaReticencias(j.get());
        EXPECT_EQ(pessoas.aberturas, alterando ? 2 : 0);
        if (alterando) {
            EXPECT_TRUE(consulta_clientes);
            EXPECT_FALSE(consulta_fornecedores);
            EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
            EXPECT_EQ(pessoas.titulo_durante, QStringLiteral("Cadastro dos Veículos"));
            EXPECT_EQ(proprietariosNaGrade(j.get()), (QStringList{"501|JOAO", "502|MARIA"}));
        } else {
            auto& m = janela(j.get()).grade().modelo();
            janela(j.get()).tabela()->setCurrentIndex(m.index(0, 0));
            QTest::keyClick(janela(j.get()).tabela(), Qt::Key_Delete);
            EXPECT_EQ(proprietariosNaGrade(j.get()), QStringList{"501|JOAO"});
        }
        EXPECT_EQ(mensagens(), QStringList());
        origem_dados = QStringLiteral("Servidor");
    }
}

// F3 in a reference field (or in the owners) opens that catalogue's registration; afterwards the
// window's own title and rights are in force again.
TEST_F(VeiculoOficinaTest, F3OpensTheRegistrationOfTheFieldAndTheWindowsRightsComeBack) {
    usaProprietario(true);
    veiculo(7, QStringLiteral("AAA-1111"));
    const struct {
        const QString& tela;
        const char* campo;
        const char* filho;
    } casos[] = {{kTelaVeiculo, "edtmodelo_veiculo", "frmcad_modelo_veiculo"},
                 {kTelaVeiculo, "edtcentro_custo", "frmcad_centro_custo"},
                 {kTelaVeiculo, "dbproprietario", "frmcad_pessoa"},
                 {kTelaModelo, "edtmarca_veiculo", "frmcad_marca_veiculo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        // A stand-in of an earlier case may have taken a real screen's place.
        registra_telas_ordem_servico();
        direitos(c.tela, true, true, false);
        auto j = abre(c.tela);
        Driver d(j.get());
        if (c.tela == kTelaVeiculo) {
            mostra(d, 7);
        }
        d.foca(QLatin1String(c.campo));
        confereTelaAposFilho(*j, c.tela, Qt::Key_F3, QLatin1String(c.filho));
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// "Alterar" and "Excluir" on a row another workstation deleted meanwhile say so in each window's
// words, and nothing is written.
TEST_F(VeiculoOficinaTest, AlterarAndExcluirOnARowDeletedMeanwhileSaySo) {
    veiculo(7, QStringLiteral("AAA-1111"));
    executa(
        "INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, INATIVO) "
        "VALUES (1, 7, 'PALIO', 1, '1')");
    const struct {
        const QString& tela;
        const char* tabela;
        const char* alterar;
        const char* excluir;
    } casos[] = {
        {kTelaVeiculo, "CAD_VEICULO",
         "Atenção: Cadastro do Veículo não Informado ou Inexistente. Verifique...", "Veículo"},
        {kTelaModelo, "CAD_MODELO_VEICULO",
         "Atenção: Cadastro do Modelo do Veículo não Informado ou Inexistente. Verifique...",
         "Modelo do Veículo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        for (const char* botao : {"btnalterar", "btnexcluir"}) {
            SCOPED_TRACE(botao);
            auto j = abre(c.tela);
            Driver d(j.get());
            mostra(d, 7);
            EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
            executa(std::string("DELETE FROM ") + c.tabela + " WHERE CADASTRO = 7");
            d.clica(QLatin1String(botao));
            const QStringList m = mensagens();
            ASSERT_EQ(m.size(), 1);
            if (std::string(botao) == "btnalterar") {
                EXPECT_EQ(m[0], QString::fromUtf8(c.alterar));
            } else {
                EXPECT_TRUE(m[0].contains(QString::fromUtf8(c.excluir))) << m[0].toStdString();
            }
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CADASTRO = 7")
                                 .arg(QLatin1String(c.tabela))),
                      QStringList{"0"});
            j.reset();
            if (std::string(c.tabela) == "CAD_VEICULO") {
                veiculo(7, QStringLiteral("AAA-1111"));
            } else {
                executa(
                    "INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, "
                    "INATIVO) "
                    "VALUES (1, 7, 'PALIO', 1, '1')");
            }
        }
    }
}

// In a lookup: the row of this code made current and chosen with "Selecionar".
void escolheNaConsulta(Driver& consulta, const QString& codigo) {
    auto* grade = consulta.controle<QTableView>(QStringLiteral("dbconsulta"));
    auto* m = grade->model();
    for (int i = 0; i < m->rowCount(); ++i) {
        if (m->index(i, 0).data().toString().trimmed() == codigo) {
            grade->setCurrentIndex(m->index(i, 0));
            consulta.clica(QStringLiteral("btnselecionar"));
            return;
        }
    }
    ADD_FAILURE() << "not listed: " << codigo.toStdString();
}

// Works the lookup `nome` each time it opens while `acao` runs, leaving every other window as it
// is (the window being opened stays open); the times it opened.
int naConsulta(const QString& nome, const std::function<void()>& acao,
               const std::function<void(Driver&)>& roteiro) {
    int vezes = 0;
    QPointer<QWidget> ultima;
    QTimer olho;
    olho.setInterval(0);
    QObject::connect(&olho, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == ultima || w->objectName() != nome || !w->isVisible()) {
            return;
        }
        ultima = w;
        ++vezes;
        Driver d(w);
        roteiro(d);
        if (ultima && ultima->isVisible()) {
            static_cast<QDialog*>(ultima.data())->reject();
        }
    });
    olho.start();
    acao();
    olho.stop();
    return vezes;
}

// The windows' lookup buttons open the workshop's lookups and take what is chosen there: the
// row's own lookup shows the chosen row, the model's fills the model with its brand.
TEST_F(VeiculoOficinaTest, TheLookupButtonsOpenTheWorkshopLookupsAndTakeTheChoice) {
    veiculo(7, QStringLiteral("AAA-1111"));
    const struct {
        const QString& tela;
        const char* botao;
        const char* consulta;
        const char* escolhido;
        const char* campo;  // what then shows the choice
        const char* texto;
    } casos[] = {
        {kTelaVeiculo, "sbconsulta", "frmcons_veiculo_oficina", "7", "edtdescricao", "VEICULO 7"},
        {kTelaVeiculo, "sbmodelo_veiculo", "frmcons_modelo_veiculo", "1",
         "edtdescricao_modelo_veiculo", "FIAT / UNO"},
        {kTelaModelo, "sbconsulta", "frmcons_modelo_veiculo", "1", "edtdescricao", "UNO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        auto j = abre(c.tela);
        Driver d(j.get());
        const QString escolhido = QLatin1String(c.escolhido);
        const QStringList abertas =
            comJanelas([&] { d.clica(QLatin1String(c.botao)); },
                       {[&](Driver& consulta) { escolheNaConsulta(consulta, escolhido); }});
        EXPECT_EQ(abertas, QStringList{QLatin1String(c.consulta)});
        EXPECT_EQ(d.texto(QLatin1String(c.campo)), QLatin1String(c.texto));
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// A stored vehicle's model and cost-centre lookups (button or F4) open only once "Alterar" is
// pressed.
TEST_F(VeiculoOficinaTest, AStoredVehiclesReferenceLookupsOpenOnlyAfterAlterar) {
    veiculo(7, QStringLiteral("AAA-1111"));
    const struct {
        const char* campo;
        const char* botao;
        const char* consulta;
    } casos[] = {{"edtmodelo_veiculo", "sbmodelo_veiculo", "frmcons_modelo_veiculo"},
                 {"edtcentro_custo", "sbcentro_custo", "frmcons_centro_custo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        TelaSubstituta consulta(QLatin1String(c.consulta));
        auto j = abre(kTelaVeiculo);
        Driver d(j.get());
        mostra(d, 7);
        for (const bool alterando : {false, true}) {
            SCOPED_TRACE(alterando);
            if (alterando) {
                d.clica(QStringLiteral("btnalterar"));
            }
            const int antes = consulta.aberturas;
            d.clica(QLatin1String(c.botao));
            d.foca(QLatin1String(c.campo));
            d.tecla(Qt::Key_F4);
            EXPECT_EQ(consulta.aberturas - antes, alterando ? 2 : 0);
        }
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// Opened from the menu the vehicle window starts with its lookup, "Novo" shown: "Novo" gives a
// new vehicle, a chosen one is shown, and leaving the lookup otherwise closes the window.
TEST_F(VeiculoOficinaTest, FromTheMenuTheWindowStartsWithItsLookup) {
    veiculo(7, QStringLiteral("AAA-1111"));
    const struct {
        const char* botao;  // in the lookup; nullptr: vehicle 7 chosen
        bool aberta;
        const char* cadastro;
    } casos[] = {{"btnnovo", true, "35"}, {nullptr, true, "7"}, {"btnSair", false, nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao ? c.botao : "7");
        mostra_botao_novo_consulta = true;
        std::unique_ptr<QDialog> j;
        bool novoVisivel = false;
        const int aberturas = naConsulta(
            QStringLiteral("frmcons_veiculo_oficina"), [&] { j = abre(kTelaVeiculo); },
            [&](Driver& consulta) {
                novoVisivel = consulta.visivel(QStringLiteral("btnnovo"));
                if (c.botao) {
                    consulta.clica(QLatin1String(c.botao));
                } else {
                    escolheNaConsulta(consulta, QStringLiteral("7"));
                }
            });
        QCoreApplication::processEvents();
        EXPECT_EQ(aberturas, 1);
        EXPECT_TRUE(novoVisivel);
        EXPECT_FALSE(mostra_botao_novo_consulta);
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->isVisible(), c.aberta);
        if (c.aberta) {
            Driver d(j.get());
            EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QLatin1String(c.cadastro));
        }
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// F7 and F8 walk the company's vehicles from the one shown (another company's are passed by);
// F10 leaves the field being typed and saves.
TEST_F(VeiculoOficinaTest, F7AndF8WalkTheCompanysVehiclesAndF10Saves) {
    veiculo(3, QStringLiteral("CCC-3333"));
    veiculo(5, QStringLiteral("EEE-5555"));
    executa(
        "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA, INATIVO) "
        "VALUES (2, 4, 'DA OUTRA', 'DDD-4444', '1')");
    auto j = abre(kTelaVeiculo);
    Driver d(j.get());
    mostra(d, 5);
    const struct {
        int tecla;
        const char* cadastro;
    } passos[] = {{Qt::Key_F7, "3"}, {Qt::Key_F7, "3"}, {Qt::Key_F8, "5"}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.cadastro);
        d.foca(QStringLiteral("edtdescricao"));
        d.tecla(p.tecla);
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QLatin1String(p.cadastro));
    }
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtcor"), QStringLiteral("azul"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, COR FROM CAD_VEICULO WHERE COR IS NOT NULL")),
              QStringList{"5|AZUL"});
}

}  // namespace veiculo_oficina_teste
}  // namespace zx::test
