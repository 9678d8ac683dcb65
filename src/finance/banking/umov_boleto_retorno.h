#pragma once
// The bank's return file of the boletos: the collecting account found from its header, every
// record read with the bank's occurrence, the liquidations matched to their titles and listed,
// and "Baixar" settling each listed title once, however often the file is read.

#include "finance/banking/umov_boleto_retorno_leitura.h"
#include "platform/ui/janela.h"

#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace zx::bancario {

class Tfrmmov_boleto_retorno : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmov_boleto_retorno(QWidget* pai = nullptr);

    void btnabrirClick();
    void btnbaixarClick();
    void btnlimparClick();

    // One listed payment, matched to its title.
    struct BoletoListado {
        QString caixa, documento, serie;
        int cliente = 0, numero = 0, parcela = 0;
        QDate emissao, vencimento;
        double valor = 0;
        QString nome_cliente;
        qint64 numero_boleto = 0;
        int conta_boleto = 0;
        QDate data_pagamento;
        // What the payer paid, and what the bank put into the account (less its charges).
        double valor_pago = 0, valor_creditado = 0;
        double despesas = 0, juros = 0, desconto = 0, outros_creditos = 0;
        QString ocorrencia;
        int linha = 0;
    };
    const std::vector<BoletoListado>& listados() const { return listados_; }

private:
    void FormShow();
    void keyPressEvent(QKeyEvent* e) override;
    void escolhe_arquivo();
    void importa();
    // Matches one liquidation to its title: listed, or a line of one of the reports.
    void inclui_boleto_retornado(const RegistroRetorno& r);
    void mostra_lista();
    // Settles one listed payment in its own transaction; the text of why it was passed over
    // when it was, else empty.
    QString baixa_boleto(const BoletoListado& b, int forma, int tentativa = 1);

    QLineEdit* edtarquivo_ = nullptr;
    QLabel* lblbanco_ = nullptr;
    QLabel* lblagencia_ = nullptr;
    QLabel* lblconta_ = nullptr;
    QLineEdit* edtconta_baixa_ = nullptr;
    QLineEdit* edtdescricao_conta_ = nullptr;
    QLabel* lbltotal_ = nullptr;
    QLabel* lblpremissa_ = nullptr;  // what is assumed of the file's paid field, when anything is
    QTableWidget* grade_ = nullptr;

    struct ConsultasImportacao;
    ConsultasImportacao* consultas_ = nullptr;  // during an import
    struct ConsultasBaixa;
    ConsultasBaixa* consultas_baixa_ = nullptr;  // during "Baixar"
    std::vector<BoletoListado> listados_;
    QString banco_;
    int conta_baixa_ = 0;
    QList<int> contas_104_;
    QString arquivo_;
    double total_ = 0;
    QString baixados_, nao_encontrados_, outras_ocorrencias_;
};

void registra_tela_boleto_retorno();

}  // namespace zx::bancario
