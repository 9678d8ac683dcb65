#include "forms/listagem_produto.h"

#include "app/udm.h"
#include "common/uglobal.h"

#include <QCheckBox>
#include <QWidget>

#include <utility>

namespace zx::forms {
namespace listagem_produto {

const QString kAtivo = QStringLiteral("cblistar_produto_ativo");
const QString kInativo = QStringLiteral("cblistar_produto_inativo");
const QString kPositivo = QStringLiteral("cblistar_estoque_positivo");
const QString kZerado = QStringLiteral("cblistar_estoque_zerado");
const QString kNegativo = QStringLiteral("cblistar_estoque_negativo");
const QString kCadastro = QStringLiteral("cblistar_cadastro_produto");
const QString kCodigoBarra = QStringLiteral("cblistar_codigo_barra_produto");

QString marca(bool marcado) {
    return marcado ? QStringLiteral("( X )") : QStringLiteral("(   )");
}

}  // namespace listagem_produto

QString condicao_sinais_estoque(const SinaisEstoque& s, const QString& coluna) {
    // Each sign ticked alone, or two of them: what they leave out of the three.
    const char* comparacao = nullptr;
    if (s.positivo && s.zerado && !s.negativo) {
        comparacao = ">= 0";
    } else if (s.positivo && !s.zerado && s.negativo) {
        comparacao = "<> 0";
    } else if (s.positivo && !s.zerado && !s.negativo) {
        comparacao = "> 0";
    } else if (!s.positivo && s.zerado && s.negativo) {
        comparacao = "<= 0";
    } else if (!s.positivo && s.zerado && !s.negativo) {
        comparacao = "= 0";
    } else if (!s.positivo && !s.zerado && s.negativo) {
        comparacao = "< 0";
    }
    if (!comparacao) {
        return {};
    }
    return QStringLiteral("  AND ") + coluna + u' ' + QLatin1String(comparacao);
}

QString marcas_sinais_estoque(const SinaisEstoque& s) {
    const bool todos = !s.positivo && !s.zerado && !s.negativo;
    const QString entre(18, u' ');
    return QStringLiteral("   ") + listagem_produto::marca(todos || s.positivo) + QStringLiteral(" Positivo") + entre +
           listagem_produto::marca(todos || s.zerado) + QStringLiteral(" Zerado") + entre + listagem_produto::marca(todos || s.negativo) +
           QStringLiteral(" Negativo");
}

QString primeiro_codigo_barra(const QString& alias) {
    return QStringLiteral("(SELECT FIRST 1(I.CODIGO_BARRA)"
                          "        FROM CAD_IT_PRODUTO_CODIGO_BARRA I"
                          "        WHERE I.EMPRESA = %1.EMPRESA"
                          "          AND I.PRODUTO = %1.CADASTRO"
                          "        ORDER BY I.SEQ)")
        .arg(alias);
}

void listar_exclusivas(QCheckBox* a, QCheckBox* b) {
    for (auto [cb, outro] : {std::pair{a, b}, std::pair{b, a}}) {
        QObject::connect(cb, &QCheckBox::toggled, outro, [outro = outro](bool marcado) {
            if (marcado) {
                outro->setChecked(false);
            }
        });
    }
}

bool codigo_barras_simples() {
    if (!dm || !dm->qryempresa.active() || dm->qryempresa.isEmpty()) {
        return false;
    }
    return dm->qryempresa.fieldByName("TIPO_CODIGO_BARRAS").asString().trimmed() == QLatin1String("Simples");
}

Opcao ListagemProduto::produtos_ativos(bool marcada) {
    return {listagem_produto::kAtivo, QStringLiteral("Produtos Ativos"), marcada};
}
Opcao ListagemProduto::produtos_inativos(bool marcada) {
    return {listagem_produto::kInativo, QStringLiteral("Produtos Inativos"), marcada};
}
Opcao ListagemProduto::estoque_positivo(bool marcada) {
    return {listagem_produto::kPositivo, QStringLiteral("Produtos com Estoque Positivo"), marcada};
}
Opcao ListagemProduto::estoque_zerado(bool marcada) {
    return {listagem_produto::kZerado, QStringLiteral("Produtos com Estoque Zerado"), marcada};
}
Opcao ListagemProduto::estoque_negativo(bool marcada) {
    return {listagem_produto::kNegativo, QStringLiteral("Produtos com Estoque Negativo"), marcada};
}
Opcao ListagemProduto::cadastro_produto(bool marcada) {
    return {listagem_produto::kCadastro, QStringLiteral("Listar Cadastro do Produto"), marcada};
}
Opcao ListagemProduto::codigo_barra_produto(bool marcada) {
    return {listagem_produto::kCodigoBarra, QStringLiteral("Listar Código de Barra do Produto"), marcada};
}

ListagemProduto::ListagemProduto(QWidget* janela) : janela_(janela), simples_(codigo_barras_simples()) {
    auto* cadastro = janela_->findChild<QCheckBox*>(listagem_produto::kCadastro);
    auto* barra = janela_->findChild<QCheckBox*>(listagem_produto::kCodigoBarra);
    if (!cadastro || !barra) {
        return;
    }
    listar_exclusivas(cadastro, barra);
    cadastro->setVisible(simples_);
    barra->setVisible(simples_);
}

bool ListagemProduto::marcada(const QString& nome) const {
    const auto* cb = janela_->findChild<QCheckBox*>(nome);
    return cb && cb->isChecked();
}

QString ListagemProduto::condicao_ativos(const QString& coluna) const {
    const bool ativos = marcada(listagem_produto::kAtivo);
    if (ativos == marcada(listagem_produto::kInativo)) {
        return {};
    }
    return QStringLiteral("  AND ") + coluna + (ativos ? QStringLiteral(" = '1'") : QStringLiteral(" = '2'"));
}

QString ListagemProduto::fim_titulo() const {
    const bool ativos = marcada(listagem_produto::kAtivo);
    if (ativos == marcada(listagem_produto::kInativo)) {
        return {};
    }
    return ativos ? QStringLiteral(" Ativos") : QStringLiteral(" Inativos");
}

SinaisEstoque ListagemProduto::sinais() const {
    return {marcada(listagem_produto::kPositivo), marcada(listagem_produto::kZerado), marcada(listagem_produto::kNegativo)};
}

void ListagemProduto::monta_estoque(QString& filtro, const QString& coluna, bool ultima_linha) const {
    const SinaisEstoque s = sinais();
    filtro += condicao_sinais_estoque(s, coluna);
    const QString fim = ultima_linha ? QString() : QString(QChar(13));
    rotulos_filtro_relatorio += QStringLiteral("Produtos com Estoque ==>") + fim;
    complemento_filtro_relatorio += QStringLiteral(" ") + fim;
    valores_filtro_relatorio += marcas_sinais_estoque(s) + fim;
}

bool ListagemProduto::codigo_barra() const {
    return simples_ && marcada(listagem_produto::kCodigoBarra);
}

}  // namespace zx::forms
