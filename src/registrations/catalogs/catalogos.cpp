#include "registrations/catalogs/catalogos.h"
#include "registrations/financeiro/financeiro.h"
#include "registrations/lugares/lugares.h"
#include "registrations/agenda/agenda.h"
#include "registrations/fiscal/fiscal.h"
#include "registrations/produtos/produtos.h"
#include "registrations/email/email.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace zx::catalogos {
namespace {

using forms::FonteChave;

// One plain catalogue, as a line of the members' table.
struct Linha {
    const char* sujeito;      // frmcad_<sujeito>, frmcons_<sujeito>
    bool tem_cadastro;
    const char* titulo_cadastro;
    const char* titulo_consulta;
    const char* tabela;
    bool por_empresa;
    FonteChave chave;
    const char* campo;        // the description's field
    int tamanho;
    const char* rotulo;       // the description's label
    const char* rotulo_vazio;
    const char* pergunta;
    const char* item;
    const char* inexistente;
    const char* coluna;       // the lookup's description column; null: the label
    int nada_escolhido = 0;
    bool semente = true;
    bool teclas = true;
    bool f12 = true;
};

QString u(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

const Linha kLinhas[] = {
    {"ramo_atividade", true, "Cadastro do Ramo de Atividade", "Consulta dos Ramos de Atividades",
     "CAD_RAMO_ATIVIDADE", false, FonteChave::Gerador, "DESCRICAO", 50, "Descrição do Ramo de Atividade",
     "Descrição do Ramo de Atividade", "Desejas Realmente Excluir o Ramo de Atividade", "Ramo de Atividade",
     "Cadastro do Ramo de Atividade não Informado ou Inexistente. Verifique...", nullptr},
    {"departamento_empresa", true, "Cadastro do Departamento da Empresa",
     "Consulta dos Departamentos da Empresa", "CAD_DEPARTAMENTO_EMPRESA", false, FonteChave::Gerador,
     "DESCRICAO", 50, "Descrição do Departamento da Empresa", "Descrição do Departamento da Empresa",
     "Desejas Realmente Excluir o Departamento", "Departamento da Empresa",
     "Cadastro do Departamento da Empresa não Informado ou Inexistente. Verifique...", nullptr, 0, true,
     false},
    {"cor_produto", true, "Cadastro das Cores dos Produtos", "Consulta das Cores dos Produtos",
     "CAD_COR_PRODUTO", true, FonteChave::Gerador, "DESCRICAO", 50, "Descrição da Cor do Produto",
     "Descrição da Cor do Produto", "Desejas Realmente Excluir o Cor do Produto", "Cor do Produto",
     "Cadastro do Cor do Produto não Informado ou Inexistente. Verifique...", nullptr, 0, true, true,
     false},
    // The update step that creates the table gives the description 80 characters: the edit
    // takes no more than the column keeps.
    {"familia", true, "Cadastro de Família", "Consulta de Famílias", "CAD_FAMILIA", false,
     FonteChave::MaiorMaisUm, "DESCRICAO", 80, "Descrição da Família", "Descrição da Família",
     "Desejas Realmente Excluir a Família", "Família",
     "Cadastro da Família não Informado ou Inexistente. Verifique...", nullptr, -1},
    {"pneu_aro", true, "Cadastro dos Aro dos Pneus", "Consulta dos Aros dos Pneus", "CAD_PNEU_ARO", true,
     FonteChave::Gerador, "DESCRICAO", 50, "Descrição do Aro dos Pneus", "Descrição do Aro do Pneu",
     "Desejas Realmente Excluir o Aro do Pneu", "Aro do Pneu",
     "Cadastro do Aro do Pneu não Informado ou Inexistente. Verifique...", nullptr},
    {"banco", true, "Cadastro dos Bancos", "Consulta dos Bancos", "CAD_BANCO", false,
     FonteChave::MaiorMaisUm, "NOME", 50, "Nome do Banco", "Nome do Banco", "Desejas Realmente Excluir o Banco",
     "Banco", "Cadastro do Banco não Informado ou Inexistente. Verifique...", nullptr},
    {"centro_custo", true, "Cadastro do Centro de Custo", "Consulta dos Centros de Custo",
     "CAD_CENTRO_CUSTO", true, FonteChave::Gerador, "DESCRICAO", 50, "Descrição do Centro de Custo",
     "Descrição do Centro de Custo", "Desejas Realmente Excluir o Centro de Custo", "Centro de Custo",
     "Cadastro do Centro de Custo não Informado ou Inexistente. Verifique...", nullptr},
    {"instrucao_cobranca", true, "Cadastro da Instrução de Cobrança", "Consulta das Instruções de Cobrança",
     "CAD_INSTRUCAO_COBRANCA", true, FonteChave::Gerador, "DESCRICAO", 50,
     "Descrição da Instrução de Cobrança", "Descrição da Instrução de Cobrança",
     "Desejas Realmente Excluir a Instrução de Cobrança", "Instrução de Cobrança",
     "Cadastro da Instrução de Cobrança não Informado ou Inexistente. Verifique...",
     "Descrição da Instrução de Cobrança"},
    {"modelo_etiqueta", true, "Cadastro dos Modelos da Etiqueta", "Consulta do Modelo das Etiquetas",
     "CAD_MODELO_ETIQUETA", true, FonteChave::Gerador, "DESCRICAO", 50, "Descrição do Modelo da Etiqueta",
     "Descrição do Modelo da Etiqueta", "Desejas Realmente Excluir o Modelo da Etiqueta", "Modelo da Etiqueta",
     "Cadastro do Modelo da Etiqueta não Informado ou Inexistente. Verifique...", nullptr},
    {"modelo_edi", false, nullptr, "Consulta do Modelo de EDI", "CAD_MODELO_EDI", false, FonteChave::Gerador,
     "DESCRICAO", 50, "Descrição do Modelo de EDI", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"tipo_fornecedor", false, nullptr, "Consulta do Tipo do Fornecedor", "CAD_TIPO_FORNECEDOR", true,
     FonteChave::Gerador, "DESCRICAO", 50, "Descrição do Tipo do Fornecedor", nullptr, nullptr, nullptr,
     nullptr, nullptr},
    {"tipo_item_produto", true, "Cadastro do Tipo do Item do Produto", "Consulta do Tipo do Item do Produto",
     "CAD_TIPO_ITEM_PRODUTO", false, FonteChave::MaiorMaisUm, "DESCRICAO", 50,
     "Descrição do Tipo do Item (Atividade Comercial, Industrial ou Serviço)",
     "Descrição do Tipo do Item do Produto", "Desejas Realmente Excluir o Tipo do Item do Produto",
     "Tipo do Item do Produto", "Cadastro do Tipo do Item do Produto não Informado ou Inexistente. Verifique...",
     "Descrição do Tipo do Item do Produto (Atividade Industrial, Comercial ou Serviço)", -1},
    {"localizacao_produto", true, "Cadastro da Localização Física do Produto",
     "Consulta da Localização do Produto", "CAD_LOCALIZACAO_PRODUTO", true, FonteChave::Gerador, "DESCRICAO",
     50, "Descrição da Localização Física do Produto ( Prateleira )",
     "Descrição da Localização Física do Produto", "Desejas Realmente Excluir a Localização do Produto",
     "Localização Física do Produto",
     "Cadastro da Localização do Produto não Informado ou Inexistente. Verifique...", nullptr},
};

Membro deLinha(const Linha& l) {
    Membro m;
    const QString sujeito = QString::fromLatin1(l.sujeito);
    auto& c = m.consulta;
    c.tela = QStringLiteral("frmcons_") + sujeito;
    c.titulo = u(l.titulo_consulta);
    c.tabela = l.tabela;
    c.por_empresa = l.por_empresa;
    c.campo_descricao = l.campo;
    c.tamanho_descricao = l.tamanho;
    c.titulo_descricao = l.coluna ? u(l.coluna) : u(l.rotulo);
    c.tecla_f12 = l.f12;
    c.nada_escolhido = l.nada_escolhido;
    if (QByteArray(l.campo) == "NOME") {
        c.rotulo_pesquisa = QStringLiteral("Pesquisar pelo Nome ( F2 )");
    }
    if (!l.tem_cadastro) {
        return m;
    }
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_") + sujeito;
    d.titulo = u(l.titulo_cadastro);
    d.tela_consulta = c.tela;
    d.tabela = l.tabela;
    d.por_empresa = l.por_empresa;
    d.chave = l.chave;
    d.descricao = ui::edit(l.campo[0] == 'N' ? "edtnome" : "edtdescricao", u(l.rotulo), l.campo, 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(l.tamanho);
    d.rotulo_vazio = u(l.rotulo_vazio);
    d.pergunta_exclusao = u(l.pergunta);
    d.item_exclusao = u(l.item);
    d.mensagem_inexistente = u(l.inexistente);
    d.nada_escolhido = l.nada_escolhido;
    d.semente_descricao = l.semente;
    d.teclas_cadastro = l.teclas;
    return m;
}

// The cost centre's date of creation or change, for the SPED files: shown and required only
// when the company produces them.
class Tfrmcad_centro_custo : public forms::JanelaCadastro {
public:
    using forms::JanelaCadastro::JanelaCadastro;

protected:
    void showEvent(QShowEvent* e) override {
        const bool sped = sped_fiscal();
        controle(QStringLiteral("edtdata_inclusao_alteracao"))->setVisible(sped);
        if (auto* r = controle(QStringLiteral("lbldata_inclusao_alteracao"))) {
            r->setVisible(sped);
        }
        controle(QStringLiteral("edtdescricao"))->setFixedWidth(sped ? 306 : 407);
        forms::JanelaCadastro::showEvent(e);
    }
    void valida() override {
        forms::JanelaCadastro::valida();
        if (sped_fiscal()) {
            auto* data = static_cast<QLineEdit*>(controle(QStringLiteral("edtdata_inclusao_alteracao")));
            if (!ui::leData(data->text().trimmed())) {
                data->setFocus();
                mostra_mensagem(QStringLiteral("Data da Inclusão / Alteração não Informado ou Inválido. Verifique..."),
                                true);
            }
        }
    }

private:
    static bool sped_fiscal() {
        auto* f = dm->qryempresa.active() ? dm->qryempresa.findField("GERA_SPED_FISCAL") : nullptr;
        return f && f->asString() == QLatin1String("2");
    }
};

// The label model's two more required fields, checked after the description.
class Tfrmcad_modelo_etiqueta : public forms::JanelaCadastro {
public:
    using forms::JanelaCadastro::JanelaCadastro;

protected:
    void valida() override {
        forms::JanelaCadastro::valida();
        const auto exige = [this](const char* campo, const char* controle_, const QString& rotulo) {
            if (verifica_campo_nao_informado(dataSet().fieldByName(campo).asString(), rotulo)) {
                controle(QString::fromLatin1(controle_))->setFocus();
                throw Abort();
            }
        };
        exige("COLUNA_ETIQUETA", "edtcoluna_etiqueta", QStringLiteral("Quantidade de Colunas da Etiqueta"));
        exige("PORTA_COMUNICACAO", "edtporta_comunicacao", QStringLiteral("Porta de Comunicação da Impressora"));
    }
};

// The shelf location's description is unique over every company.
class Tfrmcad_localizacao_produto : public forms::JanelaCadastro {
public:
    using forms::JanelaCadastro::JanelaCadastro;

protected:
    void valida() override {
        forms::JanelaCadastro::valida();
        db::Statement st(dm->Firebird,
                         "SELECT CADASTRO FROM CAD_LOCALIZACAO_PRODUTO WHERE CADASTRO <> :CADASTRO "
                         "AND DESCRICAO = :DESCRICAO");
        st.param("CADASTRO") = dataSet().fieldByName("CADASTRO").asInteger();
        const QString descricao = dataSet().fieldByName("DESCRICAO").asString();
        st.param("DESCRICAO") = descricao;
        st.execute();
        const bool repetida = st.next();
        st.close();
        if (repetida) {
            focaDescricao();
            mostra_mensagem(QStringLiteral("A Descrição da Localização Física do Produto ja se Encontra Cadastrada - ") +
                                descricao + QLatin1Char('\r') + QStringLiteral("Informe a Descrição Novamente..."),
                            true);
        }
    }
};

template <class T>
std::function<std::unique_ptr<QDialog>(QWidget*)> fabrica(const forms::DeclaracaoCadastro& d) {
    return [d](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<T>(d, pai); };
}

std::vector<Membro> montaMembros() {
    std::vector<Membro> lista;
    for (const Linha& l : kLinhas) {
        Membro m = deLinha(l);
        const QByteArray s(l.sujeito);
        if (s == "centro_custo") {
            m.cadastro.extras = {ui::edit("edtdata_inclusao_alteracao", QStringLiteral("Inclusão / Alteração"),
                                          "DATA_INCLUSAO_ALTERACAO", 95)
                                     .obrigatorio()};
            m.fabrica_cadastro = fabrica<Tfrmcad_centro_custo>(m.cadastro);
        } else if (s == "instrucao_cobranca") {
            m.cadastro.extras = {ui::check("cbdescontar_titulo_banco",
                                           QStringLiteral("Permite Descontar Títulos no Banco"),
                                           "DESCONTAR_TITULO_BANCO")};
            m.cadastro.padroes = {{"DESCONTAR_TITULO_BANCO", QStringLiteral("1")}};
        } else if (s == "modelo_etiqueta") {
            m.cadastro.extras = {
                ui::edit("edtcoluna_etiqueta", QStringLiteral("Colunas"), "COLUNA_ETIQUETA", 60).obrigatorio(),
                ui::edit("edtporta_comunicacao", QStringLiteral("Diretório da Porta de Comunicação"),
                         "PORTA_COMUNICACAO", 407)
                    .maiusculas()
                    .obrigatorio()
                    .maximo(50),
                ui::combo("cbordem_impressao", QStringLiteral("Ordem de Impressão"), "ORDEM_IMPRESSAO", 200,
                          {QStringLiteral("Referência"), QStringLiteral("Número NFE")})
                    .comDigitacao()};
            m.consulta.colunas_adicionais = {{"ORDEM_IMPRESSAO", QStringLiteral("Ordem"), 100}};
            m.fabrica_cadastro = fabrica<Tfrmcad_modelo_etiqueta>(m.cadastro);
        } else if (s == "localizacao_produto") {
            m.fabrica_cadastro = fabrica<Tfrmcad_localizacao_produto>(m.cadastro);
        } else if (s == "banco") {
            m.consulta.frente_caixa = true;
            m.cadastro.origem_servidor = true;
        } else if (s == "modelo_edi") {
            m.consulta.frente_caixa = false;
        } else if (s == "tipo_fornecedor") {
            m.consulta.tem_inativo = false;
            m.consulta.colunas_extras = ", COMPRA_PARA_COMERCIALIZACAO";
        }
        lista.push_back(std::move(m));
    }
    lista.push_back(membro_genero_item_produto());
    lista.push_back(membro_unidade_medida_produto());
    lista.push_back(membro_linha_produto());
    lista.push_back(membro_especificacao_tecnica());
    lista.push_back(membro_marca_veiculo());
    lista.push_back(email::membro_email_configuracao_conta());
    for (auto& m : financeiro::membros()) {
        lista.push_back(std::move(m));
    }
    for (auto& m : lugares::membros()) {
        lista.push_back(std::move(m));
    }
    for (auto& m : agenda::membros()) {
        lista.push_back(std::move(m));
    }
    for (auto& m : produtos::membros()) {
        lista.push_back(std::move(m));
    }
    for (auto& m : cadastros_fiscais::membros()) {
        lista.push_back(std::move(m));
    }
    return lista;
}

}  // namespace

const std::vector<Membro>& membros() {
    static const std::vector<Membro> lista = montaMembros();
    return lista;
}

void registra_membro(const Membro& m) {
    if (!m.cadastro.tela.isEmpty()) {
        auto f = m.fabrica_cadastro ? m.fabrica_cadastro : fabrica<forms::JanelaCadastro>(m.cadastro);
        registerScreen(m.cadastro.tela, m.cadastro.titulo, f);
    }
    if (m.fabrica_consulta) {
        registerScreen(m.consulta.tela, m.consulta.titulo, m.fabrica_consulta);
        return;
    }
    const forms::DeclaracaoConsulta c = m.consulta;
    registerScreen(c.tela, c.titulo, [c](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<forms::JanelaConsulta>(c, pai);
    });
}

void registra_telas() {
    for (const Membro& m : membros()) {
        registra_membro(m);
    }
}

}  // namespace zx::catalogos
