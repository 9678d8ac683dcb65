// The service-order importer: the items of closed workshop orders of the invoice's customer, a
// whole order at a time; an NF-e takes the orders' products, any other kind their services.
// Items cancelled on the order are no part of it.

#include "sales/importacao_nota.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <set>

namespace zx {
namespace importacao_ordem_servico {
namespace {

struct Ordem {
    int numero = 0;
    int cliente = 0;
    double frete = 0, despesa = 0, desconto = 0;
    QString status;
};

Ordem leOrdem(int numero) {
    Ordem o;
    db::Statement st(dm->Firebird, R"sql(SELECT NUMERO, CLIENTE, STATUS, VALOR_FRETE,
VALOR_DESPESA, VALOR_DESCONTO
FROM MOV_ORDEM_SERVICO
WHERE EMPRESA = :EMPRESA
AND NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    if (st.next()) {
        o.numero = st.field(0).asInteger();
        o.cliente = st.field(1).asInteger();
        o.status = st.field(2).asString();
        o.frete = st.field(3).asDouble();
        o.despesa = st.field(4).asDouble();
        o.desconto = st.field(5).asDouble();
    }
    return o;
}

const char* const kItens = R"sql(SELECT I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA, PR.DESCRICAO AS DESCRICAO_PRODUTO,
PR.UNIDADE AS UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, I.TOTAL, PR.TRIBUTO_ICMS, PR.ALIQUOTA_ICMS, PR.ALIQUOTA_IPI,
PR.TIPO, PR.CLASSIFICACAO_FISCAL, PR.CODIGO_ANP, PR.REFERENCIA, I.VALOR_ORIGINAL
FROM MOV_ORDEM_SERVICO O
LEFT OUTER JOIN MOV_IT_ORDEM_SERVICO I ON I.EMPRESA = O.EMPRESA AND I.NUMERO = O.NUMERO
LEFT OUTER JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO
)sql";

db::FieldDef coluna(const char* nome, db::ColumnInfo::Type tipo, int tamanho = 0) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    return f;
}

}  // namespace

class Tfrmmov_nota_fiscal_venda_importacao_ordem_servico : public JanelaImportacaoNota {
public:
    explicit Tfrmmov_nota_fiscal_venda_importacao_ordem_servico(QWidget* pai) : JanelaImportacaoNota(declaracao(), pai) {
        auto* opcao = new QGroupBox(QStringLiteral(" Importar as Ordens  "), this);
        opcao->setObjectName(QStringLiteral("rgopcao_importacao"));
        auto* lo = new QHBoxLayout(opcao);
        por_numero_ = new QRadioButton(QStringLiteral("Por Número"), opcao);
        por_numero_->setObjectName(QStringLiteral("rgopcao_importacao_0"));
        por_periodo_ = new QRadioButton(QStringLiteral("Por Período"), opcao);
        por_periodo_->setObjectName(QStringLiteral("rgopcao_importacao_1"));
        lo->addWidget(por_numero_);
        lo->addWidget(por_periodo_);
        for (auto* r : {por_numero_, por_periodo_}) {
            connect(r, &QRadioButton::clicked, this, [this] { executa([this] { rgopcao_importacaoClick(); }); });
        }

        gbordem_ = new QGroupBox(QStringLiteral(" Importação das Ordens de Serviço "), this);
        gbordem_->setObjectName(QStringLiteral("gbordem_servico"));
        auto* ln = new QHBoxLayout(gbordem_);
        ln->addWidget(new QLabel(QStringLiteral("Número"), gbordem_));
        edtnumero_ = campoDocumento({"edtnumero_ordem_servico", "sbnumero_ordem_servico",
                                     QStringLiteral("frmcons_ordem_servico"),
                                     QStringLiteral("frmmov_ordem_servico_oficina_mecanica"),
                                     [](int numero) { return leOrdem(numero).numero; },
                                     // The lookup lists every customer's orders, searched by this one.
                                     [this] { texto_retorno = QString::number(cliente_selecionado); }},
                                    ln);
        auto* filtrar = new QPushButton(QStringLiteral("Filtrar"), gbordem_);
        filtrar->setObjectName(QStringLiteral("btnfiltrar"));
        filtrar->setAutoDefault(false);
        ln->addWidget(filtrar);
        ln->addStretch();
        connect(filtrar, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrarClick(); }); });

        gbperiodo_ = new QGroupBox(QStringLiteral(" Importação das Ordens de Serviço por Período "), this);
        gbperiodo_->setObjectName(QStringLiteral("gbperiodo"));
        auto* lp = new QHBoxLayout(gbperiodo_);
        const auto data = [&](const char* nome, const QString& rotulo) {
            lp->addWidget(new QLabel(rotulo, gbperiodo_));
            auto* e = new QLineEdit(gbperiodo_);
            e->setObjectName(QString::fromLatin1(nome));
            e->setInputMask(QStringLiteral("99/99/9999;_"));
            e->setMaximumWidth(100);
            lp->addWidget(e);
            return e;
        };
        edtdata_inicial_ = data("edtdata_inicial", QStringLiteral("Data Inicial"));
        edtdata_final_ = data("edtdata_final", QStringLiteral("Data Final"));
        auto* filtrarPeriodo = new QPushButton(QStringLiteral("Filtrar"), gbperiodo_);
        filtrarPeriodo->setObjectName(QStringLiteral("btnfiltrar_periodo"));
        filtrarPeriodo->setAutoDefault(false);
        lp->addWidget(filtrarPeriodo);
        lp->addStretch();
        connect(filtrarPeriodo, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrar_periodoClick(); }); });

        lbltipo_ = new QLabel(this);
        lbltipo_->setObjectName(QStringLiteral("lbltipo_importacao"));
        areaFiltros()->addWidget(opcao);
        areaFiltros()->addWidget(gbordem_);
        areaFiltros()->addWidget(gbperiodo_);
        areaFiltros()->addWidget(lbltipo_);
    }

    static Declaracao declaracao() {
        Declaracao d;
        d.tela = QStringLiteral("frmmov_nota_fiscal_venda_importacao_ordem_servico");
        d.titulo = QStringLiteral("Importação das Ordens de Serviço");
        d.grade = QStringLiteral("dbordem_servico");
        d.colunas = {coluna("VALOR_ORIGINAL", db::ColumnInfo::Type::Float)};
        const QString qtd = QStringLiteral(",0.000");
        d.colunas_grade = {{"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")},
                           {"UNIDADE_PRODUTO", QStringLiteral("UN")},
                           {"QUANTIDADE", QStringLiteral("Qtde."), qtd},
                           {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                           {"PERCENTUAL_DESCONTO", QStringLiteral("% Desc."), QStringLiteral(",0.00")},
                           {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00")}};
        d.prefixo_referencia = QStringLiteral("REF.ORDEM DE SERVICO N  ");
        return d;
    }

    void rgopcao_importacaoClick() {
        const bool numero = por_numero_->isChecked();
        gbordem_->setVisible(numero);
        gbperiodo_->setVisible(!numero);
        (numero ? edtnumero_ : edtdata_inicial_)->setFocus();
    }

    void btnfiltrarClick() {
        const Ordem o = leOrdem(numeroDigitado(edtnumero_));
        const auto recusa = [this](const QString& texto) {
            mostra_mensagem(texto);
            edtnumero_->setFocus();
            throw Abort();
        };
        if (o.numero < 1) {
            recusa(QStringLiteral("Nº da Ordem de Serviço não Informado ou Inexistente. Verifique..."));
        }
        if (o.status != QLatin1String("Fechada")) {
            recusa(QStringLiteral("A Ordem de Serviço encontra-se com o Status ") + o.status +
                   QStringLiteral(". Somente é Possível Importar Ordens\ncom Status \"Fechada\""));
        }
        if (o.cliente != cliente_selecionado) {
            recusa(QStringLiteral("A Ordm de Serviço Nº ") + QString::number(o.numero) +
                   QStringLiteral(" não pertence ao cliente ") + nomeCliente() + QStringLiteral(". Verifique..."));
        }
        db::Statement st(dm->Firebird, std::string(kItens) + R"sql(WHERE I.EMPRESA = :EMPRESA
AND I.NUMERO = :NUMERO
AND I.ITEM_CANCELADO = 'Não'
AND PR.TIPO = :TIPO
ORDER BY PR.DESCRICAO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = o.numero;
        st.param("TIPO") = tipoImportado();
        carrega(st);
        valor_frete = o.frete;
        valor_despesa = o.despesa;
        valor_desconto_item = o.desconto;
    }

    // Only closed orders are taken, as by number: an order still open or cancelled is no
    // invoice's source.
    void btnfiltrar_periodoClick() {
        const std::optional<QDate> inicial = ui::leData(edtdata_inicial_->text().trimmed());
        if (!inicial) {
            edtdata_inicial_->setFocus();
            mostra_mensagem(QStringLiteral("Data Inicial não Informado ou Inválido. Verifique..."), true);
        }
        const std::optional<QDate> final_ = ui::leData(edtdata_final_->text().trimmed());
        if (!final_) {
            edtdata_final_->setFocus();
            mostra_mensagem(QStringLiteral("Data Final não Informado ou Inválido. Verifique..."), true);
        }
        db::Statement st(dm->Firebird, std::string(kItens) + R"sql(WHERE O.EMPRESA = :EMPRESA
AND O.CLIENTE = :CLIENTE
AND O.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
AND O.STATUS = 'Fechada'
AND I.ITEM_CANCELADO = 'Não'
AND PR.TIPO = :TIPO
ORDER BY I.NUMERO, PR.DESCRICAO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("CLIENTE") = cliente_selecionado;
        st.param("DATA_INICIAL") = *inicial;
        st.param("DATA_FINAL") = *final_;
        st.param("TIPO") = tipoImportado();
        const std::vector<int> ordens = carrega(st);
        // Each order with an item of the imported kind adds its amounts once.
        valor_frete = valor_despesa = valor_desconto_item = 0;
        for (int numero : ordens) {
            const Ordem o = leOrdem(numero);
            valor_frete += o.frete;
            valor_despesa += o.despesa;
            valor_desconto_item += o.desconto;
        }
    }

protected:
    void limpa() override {
        edtnumero_->clear();
        edtdata_inicial_->clear();
        edtdata_final_->clear();
        por_numero_->setChecked(true);
        gbordem_->show();
        gbperiodo_->hide();
        lbltipo_->setText(modelo_documento_fiscal == QLatin1String("NFe")
                              ? QStringLiteral("Importando Somente os Produtos das Ordens de Serviço...")
                              : QStringLiteral("Importando Somente os Serviços das Ordens de Serviço..."));
        edtnumero_->setFocus();
    }

private:
    static QString tipoImportado() {
        return modelo_documento_fiscal == QLatin1String("NFe") ? QStringLiteral("Produto")
                                                               : QStringLiteral("Prestação de Serviço");
    }

    QString nomeCliente() const {
        const auto* e = findChild<QLineEdit*>(QStringLiteral("edtnome_cliente"));
        return e ? e->text() : QString();
    }

    // The rows with a quantity; the orders the query named, in their order.
    std::vector<int> carrega(db::Statement& st) {
        inicia_carga();
        st.execute();
        auto& t = tbtemp();
        std::vector<int> ordens;
        while (st.next()) {
            const auto v = [&](const char* c) { return st.fieldByName(c); };
            const int numero = v("NUMERO").asInteger();
            if (ordens.empty() || ordens.back() != numero) {
                ordens.push_back(numero);
            }
            const double q = quantidade(v("QUANTIDADE").asDouble());
            if (!(q > 0)) {
                continue;
            }
            t.append();
            const auto poe = [&](const char* campo, const db::Value& valor) { t.fieldByName(campo).setValue(valor); };
            for (const char* c : {"NUMERO", "SEQ", "PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO",
                                  "TRIBUTO_ICMS", "CLASSIFICACAO_FISCAL", "CODIGO_ANP"}) {
                poe(c, v(c));
            }
            poe("REFERENCIA_PRODUTO", v("REFERENCIA"));
            poe("TIPO_PRODUTO", v("TIPO"));
            poe("QUANTIDADE", q);
            poe("QUANTIDADE_A_FATURAR", q);
            poe("QUANTIDADE_FATURADA", 0.0);
            const double valor = dinheiro(v("VALOR").asDouble());
            poe("VALOR", valor);
            poe("VALOR_ORIGINAL", dinheiro(v("VALOR_ORIGINAL").asDouble()));
            poe("PERCENTUAL_DESCONTO", 0.0);
            poe("TOTAL", dinheiro(valor * q));
            poe("ALIQUOTA_ICMS", dinheiro(v("ALIQUOTA_ICMS").asDouble()));
            poe("ALIQUOTA_IPI", dinheiro(v("ALIQUOTA_IPI").asDouble()));
            marca_inicial();
            t.post();
        }
        st.close();
        finaliza_carga();
        // A walk of a query that named no order (no item at all) has its single empty row.
        ordens.erase(std::remove(ordens.begin(), ordens.end(), 0), ordens.end());
        return ordens;
    }

    QRadioButton* por_numero_ = nullptr;
    QRadioButton* por_periodo_ = nullptr;
    QGroupBox* gbordem_ = nullptr;
    QGroupBox* gbperiodo_ = nullptr;
    QLineEdit* edtnumero_ = nullptr;
    QLineEdit* edtdata_inicial_ = nullptr;
    QLineEdit* edtdata_final_ = nullptr;
    QLabel* lbltipo_ = nullptr;
};

}  // namespace importacao_ordem_servico

void registra_tela_importacao_ordem_servico() {
    registerScreen(QStringLiteral("frmmov_nota_fiscal_venda_importacao_ordem_servico"),
                   QStringLiteral("Importação das Ordens de Serviço"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<importacao_ordem_servico::Tfrmmov_nota_fiscal_venda_importacao_ordem_servico>(pai);
                   });
}

}  // namespace zx
