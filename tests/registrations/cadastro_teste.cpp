#include "registrations/cadastro_teste.h"

#include "app/registro_telas.h"
#include "finance/payables/ucons_veiculo.h"
#include "finance/receivables/telas_receber.h"
#include "finance/receivables/ucad_ocorrencia_titulo.h"
#include "finance/receivables/ucad_situacao_titulo.h"
#include "platform/db/statement.h"
#include "purchasing/ucad_layout_geracao_arquivo.h"
#include "registrations/catalogs/catalogos.h"
#include "registrations/ecf/cadastros_ecf.h"
#include "registrations/registro_cadastros.h"
#include "service_orders/telas_ordem_servico.h"
#include "service_orders/ucad_modelo_veiculo.h"
#include "service_orders/ucad_veiculo_oficina.h"
#include "stock/telas_estoque.h"
#include "stock/ucad_movimentacao_estoque.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"
#include "transport/ucad_campos_carta_correcao_cte.h"
#include "transport/ucad_condutor_veiculo.h"
#include "transport/ucad_conhecimento_transporte_tipo_valor.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialog>
#include <QTableView>

#include <tuple>

#include "platform/ui/modelo_grade.h"

namespace zx::test {

const std::vector<catalogos::Membro>& membrosTabela() {
    static const std::vector<catalogos::Membro> lista = [] {
        std::vector<catalogos::Membro> l = catalogos::membros();
        l.push_back(estoque::membro_movimentacao_estoque());
        l.push_back(compras::membro_layout_geracao_arquivo());
        l.push_back(receber::membro_situacao_titulo());
        l.push_back(receber::membro_ocorrencia_titulo());
        l.push_back(pagar::membro_acessorio_veiculo());
        l.push_back(transporte::membro_conhecimento_transporte_tipo_valor());
        l.push_back(transporte::membro_campos_carta_correcao_cte());
        l.push_back(transporte::membro_condutor_veiculo());
        for (auto& m : cadastros_ecf::membros()) {
            l.push_back(std::move(m));
        }
        // The workshop's vehicle lookup opens on the plate and shows it before the description,
        // outside the family's paging cases: it has tests of its own, so those cases leave it out
        // as they leave out the lists read whole.
        catalogos::Membro veiculo_oficina = ordem_servico::membro_veiculo_oficina();
        veiculo_oficina.consulta.em_memoria = true;
        l.push_back(std::move(veiculo_oficina));
        // The model lookup runs the shared paging cases once, from the lookups' own list.
        catalogos::Membro modelo_veiculo = ordem_servico::membro_modelo_veiculo();
        modelo_veiculo.consulta.em_memoria = true;
        l.push_back(std::move(modelo_veiculo));
        return l;
    }();
    return lista;
}

void CadastroTest::SetUp() {
    JanelaTest::SetUp();
    // Every case: a stand-in screen of an earlier case may have taken a real one's place.
    registra_telas_cadastros();
    registra_telas_estoque();
    compras::registra_tela_layout_geracao_arquivo();
    registra_telas_receber();
    catalogos::registra_membro(pagar::membro_acessorio_veiculo());
    registra_telas_transporte();
    registra_telas_ordem_servico();
}

std::unique_ptr<QDialog> CadastroTest::abre(const QString& tela) {
    auto j = criaTela(tela);
    EXPECT_NE(j, nullptr) << tela.toStdString();
    return j;
}

void CadastroTest::insere(const catalogos::Membro& m, const QString& codigo, const QString& descricao, bool inativo,
                          int empresa) {
    const auto& c = m.consulta;
    std::string colunas = std::string("CADASTRO, ") + c.campo_descricao;
    std::string valores = ":CADASTRO, :DESCRICAO";
    // Persons are listed by role, each role with its own inactive flag.
    const bool pessoa = std::string(c.tabela) == "CAD_PESSOA";
    if (pessoa) {
        colunas += ", TIPO_CLIENTE, CLI_INATIVO, ACERTO_CADASTRO";
        valores += ", '2', :INATIVO, '1'";
    } else if (c.tem_inativo) {
        colunas += ", INATIVO";
        valores += ", :INATIVO";
    }
    if (c.por_empresa) {
        colunas += ", EMPRESA";
        valores += ", :EMPRESA";
    }
    // Products are per company through the lookup's own condition.
    // Persons and products are written still to be checked for the fiscal files (the fix lookups).
    if (std::string(c.tabela) == "CAD_PRODUTO") {
        colunas += ", EMPRESA, ACERTO_CADASTRO";
        valores += ", " + std::to_string(empresa) + ", '1'";
    }
    // The label model's own required fields.
    const bool etiqueta = std::string(c.tabela) == "CAD_MODELO_ETIQUETA";
    if (etiqueta) {
        colunas += ", COLUNA_ETIQUETA, PORTA_COMUNICACAO";
        valores += ", 1, 'LPT1'";
    }
    // An NF-e code names its SPED indicator: the indicator of the same code, made when missing.
    const std::string tabela = c.tabela;
    for (const auto& [nfe, ligacao, sped] :
         {std::tuple<const char*, const char*, const char*>{"CAD_MODALIDADE_FRETE", "INDICADOR_TIPO_FRETE",
                                                            "CAD_INDICADOR_TIPO_FRETE"},
          {"CAD_INDICADOR_FORMA_PAGAMENTO", "INDICADOR_TIPO_PAGAMENTO", "CAD_INDICADOR_TIPO_PAGAMENTO"}}) {
        if (tabela != nfe) {
            continue;
        }
        db::Statement indicador(banco(), std::string("UPDATE OR INSERT INTO ") + sped +
                                             " (CADASTRO, DESCRICAO, INATIVO) VALUES (:CADASTRO, :DESCRICAO, '1') "
                                             "MATCHING (CADASTRO)");
        indicador.param("CADASTRO") = codigo.toInt();
        indicador.param("DESCRICAO") = descricao;
        indicador.execute();
        colunas += std::string(", ") + ligacao;
        valores += ", :CADASTRO";
    }
    // A CT-e value type says whether its lines add to the total.
    if (tabela == "CAD_CONHECIMENTO_TIPO_VALOR") {
        colunas += ", SOMA_TOTAL";
        valores += ", 'Sim'";
    }
    // A driver has a CPF and a carrier (made when missing).
    if (tabela == "CAD_CONDUTOR_VEICULO") {
        db::Statement transportadora(
            banco(),
            "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) "
            "VALUES (990, 'TRANSPORTADORA', '2') MATCHING (CADASTRO)");
        transportadora.execute();
        colunas += ", CPF, TRANSPORTADORA";
        valores += ", '111.444.777-35', 990";
    }
    // The states are keyed by their two letters, named and rated.
    if (tabela == "CAD_ALIQUOTA_ICMS_ESTADO") {
        colunas = "ESTADO, NOME_ESTADO, ALIQUOTA_ICMS, CODIGO_ESTADO_IBGE";
        valores = ":CADASTRO, :DESCRICAO, 18, 35";
    }
    // A printer model is of a brand; an ECF code is of a model, shown by its brand's and its
    // own description (both the description given, under the code's number).
    if (tabela == "CAD_MODELO_IMPRESSORA_FISCAL") {
        executa("UPDATE OR INSERT INTO CAD_MARCA_IMPRESSORA_FISCAL (CADASTRO, DESCRICAO, INATIVO) "
                "VALUES (990, 'MARCA', '1') MATCHING (CADASTRO)");
        colunas += ", MARCA_IMPRESSORA_FISCAL";
        valores += ", 990";
    }
    if (tabela == "CAD_IDENTIFICACAO_ECF") {
        const int n = codigo.toInt();
        for (const char* sql : {"UPDATE OR INSERT INTO CAD_MARCA_IMPRESSORA_FISCAL (CADASTRO, DESCRICAO, INATIVO) "
                                "VALUES (:N, :DESCRICAO, '1') MATCHING (CADASTRO)",
                                "UPDATE OR INSERT INTO CAD_MODELO_IMPRESSORA_FISCAL (CADASTRO, DESCRICAO, "
                                "MARCA_IMPRESSORA_FISCAL, INATIVO) VALUES (:N, :DESCRICAO, :N, '1') MATCHING (CADASTRO)"}) {
            db::Statement linha(banco(), sql);
            linha.param("N") = n;
            linha.param("DESCRICAO") = descricao;
            linha.execute();
        }
        db::Statement ecf(banco(), "INSERT INTO CAD_IDENTIFICACAO_ECF (CADASTRO, MODELO_IMPRESSORA_FISCAL, "
                                   "VERSAO_SOFTWARE_BASICO) VALUES (:CADASTRO, :N, '01.00.01')");
        ecf.param("CADASTRO") = codigo;
        ecf.param("N") = n;
        ecf.execute();
        return;
    }
    db::Statement st(banco(), "INSERT INTO " + std::string(c.tabela) + " (" + colunas + ") VALUES (" + valores + ")");
    if (c.chave_texto) {
        st.param("CADASTRO") = codigo;
    } else {
        st.param("CADASTRO") = codigo.toInt();
    }
    st.param("DESCRICAO") = descricao;
    if (c.tem_inativo) {
        st.param("INATIVO") = inativo ? QStringLiteral("2") : QStringLiteral("1");
    }
    if (c.por_empresa) {
        st.param("EMPRESA") = empresa;
    }
    st.execute();
}

void excluiRecusadoPorChave(Driver& d, const QString& codigo) {
    d.digita(QStringLiteral("edtcadastro"), codigo);
    d.foca(QStringLiteral("edtdescricao"));
    messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    // In the user's words, naming the record and what still refers to it.
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Atenção: Não foi Possível Excluir o Registro de ")) &&
                m[1].endsWith(QStringLiteral(" Vinculados a ele. Verifique...")))
        << m[1].toStdString();
}

namespace {
// The code column and the one after it (the description) of a lookup's grid.
int colunaCodigo(QAbstractItemModel* m) {
    auto* g = dynamic_cast<ui::ModeloGrade*>(m);
    const int c = g ? g->colunaDoCampo("CADASTRO") : 0;
    return c < 0 ? 0 : c;
}
}  // namespace

QStringList linhasGrade(QWidget* janela) {
    auto* grade = janela->findChild<QTableView*>(QStringLiteral("dbconsulta"));
    QStringList l;
    if (!grade) {
        return l;
    }
    auto* m = grade->model();
    const int c = colunaCodigo(m);
    for (int i = 0; i < m->rowCount(); ++i) {
        l << m->index(i, c).data().toString().trimmed() + QLatin1Char('|') + m->index(i, c + 1).data().toString();
    }
    return l;
}

void escolhe(Driver& d, const QString& lista, int indice) {
    auto* c = d.controle<QComboBox>(lista);
    c->setCurrentIndex(indice);
    emit c->activated(indice);
}

QString codigoAtual(QWidget* janela) {
    auto* grade = janela->findChild<QTableView*>(QStringLiteral("dbconsulta"));
    const QModelIndex i = grade->currentIndex();
    return grade->model()->index(i.row(), colunaCodigo(grade->model())).data().toString().trimmed();
}

}  // namespace zx::test
