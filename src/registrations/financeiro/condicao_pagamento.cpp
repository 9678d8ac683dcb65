// Payment conditions: instalments (days and share) or a billing period, an interest rule, and
// the codes 1 to 19 that the point of sale reads by number, kept for the maker's support.

#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/numero_editado.h"
#include "registrations/financeiro/financeiro.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTableView>

#include <cmath>

namespace zx::financeiro {
namespace {

using Estado = db::ClientDataSet::State;

const char* const kPeriodo[] = {"cbperiodo_faturamento", "edtquantidade_dias_prazo_pagto"};

forms::DeclaracaoItens parcelas() {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_CONDICAO_PAGAMENTO";
    i.ligacao = "CONDICAO_PAGAMENTO";
    i.colunas = ", PRAZO, PERCENTUAL";
    i.nome_grade = QStringLiteral("dbcondicao_pagamento");
    i.grade = {{"PRAZO", QStringLiteral("Prazo"), {}, false},
               {"PERCENTUAL", QStringLiteral("Percentual"), QStringLiteral(",0.00"), false}};
    i.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Item da Condição de Pagamento ?");
    return i;
}

double numero(const db::Field& f) {
    return f.isNull() ? 0.0 : f.asFloat();
}

class Tfrmcad_condicao_pagamento : public forms::JanelaCadastroItens {
public:
    Tfrmcad_condicao_pagamento(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastroItens(std::move(d), parcelas(), pai) {
        auto& it = itens();
        it.beforePost = [this](db::ClientDataSet& ds) {
            if (numero(ds.fieldByName("PRAZO")) > 0) {
                if (numero(ds.fieldByName("PERCENTUAL")) <= 0) {
                    mostra_mensagem(QStringLiteral("Percentual não Informado ou Inválido. Verifique..."), true);
                }
            } else {
                ds.fieldByName("PRAZO").setValue(0);
                ds.fieldByName("PERCENTUAL").setValue(0.0);
            }
        };
        // A zero-day row never stays in the list.
        it.afterPost = [](db::ClientDataSet& ds) {
            if (numero(ds.fieldByName("PRAZO")) <= 0 && numero(ds.fieldByName("PERCENTUAL")) <= 0) {
                ds.deleteRecord();
            }
        };
        it.afterOpen = [](db::ClientDataSet& ds) {
            // The share keeps two decimals; what is not a number stores 0; a cell left as it
            // was keeps the stored share.
            ds.fieldByName("PERCENTUAL").onSetText = [](db::Field& f, const QString& texto) {
                if (!ui::numeroDaCelula(f, texto, 2).alterado) {
                    return;
                }
                bool ok = false;
                const double v = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
                f.setValue(ok ? std::round(v * 100.0) / 100.0 : 0.0);
            };
        };
        it.afterOpen(it);
        grade().linhaIntocada = [this] {
            return itens().fieldByName("PRAZO").isNull() && itens().fieldByName("PERCENTUAL").isNull();
        };
        grade().tecla = [this](int tecla, Qt::KeyboardModifiers) {
            const QModelIndex atual = tabela()->currentIndex();
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && atual.isValid() && atual.column() == 1 &&
                numero(itens().fieldByName("PRAZO")) <= 0 && atual.row() + 1 >= tabela()->model()->rowCount()) {
                controle(QStringLiteral("cbinativo"))->setFocus();
                return true;
            }
            return false;
        };
        for (const char* nome : {"cbtipo_faturamento", "cbperiodo_faturamento"}) {
            connect(static_cast<QComboBox*>(controle(QLatin1String(nome))), &QComboBox::currentIndexChanged, this,
                    [this] { disposicaoPelaLista(); });
        }
    }

protected:
    void novoRegistro() override { disposicaoPelaLista(); }
    void aposAbrir() override {
        forms::JanelaCadastroItens::aposAbrir();
        const QString tipo = dataSet().fieldByName("TIPO_FATURAMENTO").asString();
        disposicao(tipo.isEmpty() || tipo == QLatin1String("Normal"));
    }
    void valida() override {
        forms::JanelaCadastroItens::valida();
        auto& ds = dataSet();
        if (ds.fieldByName("TIPO_TAXA_JUROS").asString() != QLatin1String("Nenhuma") &&
            numero(ds.fieldByName("PERCENTUAL_JUROS")) <= 0) {
            verifica_valor_nao_informado(QStringLiteral("Percentual de Juros"), numero(ds.fieldByName("PERCENTUAL_JUROS")));
            recusa("edtpercentual_juros");
        }
        if (ds.fieldByName("TIPO_FATURAMENTO").asString() == QStringLiteral("Período")) {
            if (numero(ds.fieldByName("PERIODO_FATURAMENTO")) <= 0) {
                verifica_valor_nao_informado(QStringLiteral("Dias de faturamento"), 0);
                recusa("cbperiodo_faturamento");
            }
            if (numero(ds.fieldByName("QUANTIDADE_DIAS_PRAZO_PAGTO")) <= 0) {
                verifica_valor_nao_informado(QStringLiteral("Prazo de pagamento"), 0);
                recusa("edtquantidade_dias_prazo_pagto");
            }
        }
    }
    void antesGravar() override { reservado(); }
    void antesExcluir() override { reservado(); }

private:
    void recusa(const char* nome) {
        controle(QLatin1String(nome))->setFocus();
        throw Abort();
    }
    // Codes 1 to 19 belong to the point of sale's payment methods.
    void reservado() {
        const int codigo = dataSet().fieldByName("CADASTRO").asInteger();
        if (codigo < 1 || codigo > 19 || confirma_senha_intervencao_tecnica()) {
            return;
        }
        mostra_mensagem(QStringLiteral("As Condições de Pagamento no Intervalo de 1 à 19 estão Reservados p/ as "
                                       "Configurações do ECF.") +
                        QLatin1Char('\r') +
                        QStringLiteral("Somente a Empresa Zentorix Deriravu poderá Incluir, Alterar ou Excluir o "
                                       "Registro. Verifique..."));
        recusa("edtcadastro");
    }
    void disposicaoPelaLista() {
        disposicao(static_cast<QComboBox*>(controle(QStringLiteral("cbtipo_faturamento")))->currentIndex() <= 0);
    }
    // Instalments in a grid, or a billing period and a payment term.
    void disposicao(bool parcelas) {
        tabela()->setVisible(parcelas);
        tabela()->setEnabled(parcelas);
        for (const char* nome : kPeriodo) {
            QWidget* w = controle(QLatin1String(nome));
            w->setVisible(!parcelas);
            if (auto* r = formulario().rotulo(QLatin1String(nome))) {
                r->setVisible(!parcelas);
            }
        }
    }
};

}  // namespace

catalogos::Membro membro_condicao_pagamento() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_condicao_pagamento");
    d.titulo = QStringLiteral("Cadastro das Condições de Pagamento");
    d.tela_consulta = QStringLiteral("frmcons_condicao_pagamento");
    d.tabela = "CAD_CONDICAO_PAGAMENTO";
    d.por_empresa = true;
    d.origem_servidor = true;
    d.limpa_filtro_consulta = true;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Condição de Pagamento"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    const ui::FormatoCampo juros{QStringLiteral(",0.00"), QStringLiteral("0.00"), {}};
    d.extras = {ui::combo("cbtipo_taxa_juros", QStringLiteral("Taxa Juros"), "TIPO_TAXA_JUROS", 150,
                          {QStringLiteral("Nenhuma"), QStringLiteral("Juros Simples"), QStringLiteral("Juros Compostos")})
                    .obrigatorio(),
                ui::edit("edtpercentual_juros", QStringLiteral("% Juros"), "PERCENTUAL_JUROS", 100).comFormato(juros),
                ui::combo("cbtipo_faturamento", QStringLiteral("Tipo Faturamento"), "TIPO_FATURAMENTO", 150,
                          {QStringLiteral("Normal"), QStringLiteral("Período")}),
                ui::combo("cbperiodo_faturamento", QStringLiteral("Dias de faturamento"), "PERIODO_FATURAMENTO", 100,
                          {QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("30")}),
                ui::edit("edtquantidade_dias_prazo_pagto", QStringLiteral("Prazo de Pagto"),
                         "QUANTIDADE_DIAS_PRAZO_PAGTO", 100)};
    d.padroes = {{"TIPO_TAXA_JUROS", QStringLiteral("Nenhuma")}, {"TIPO_FATURAMENTO", QStringLiteral("Normal")}};
    d.rotulo_vazio = QStringLiteral("Descrição da Condição de Pagamento");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Condição de Pagamento");
    d.item_exclusao = QStringLiteral("Condição de Pagamento");
    d.mensagem_inexistente = QStringLiteral("Condição de Pagamento não Informado ou Inexistente. Verifique...");
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_condicao_pagamento>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta das Condições de Pagamento");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.frente_caixa = true;
    c.titulo_descricao = QStringLiteral("Descrição da Condição de Pagamento");
    c.colunas_adicionais = {{"TIPO_TAXA_JUROS", QStringLiteral("Taxa Juros"), 110},
                            {"PERCENTUAL_JUROS", QStringLiteral("% Juros"), 70, true, QStringLiteral(",0.00")}};
    // Windows setting up store-credit instalments never offer the point of sale's codes.
    c.condicao = [] { return filtro_relatorio.trimmed().isEmpty() ? std::string() : std::string("CADASTRO >= 20"); };
    return m;
}

}  // namespace zx::financeiro
