#pragma once
// A workshop on the template database, for the service-order tests: people, vehicles, models
// and orders with items made in one call each, and the company's settings set per test.

#include "support/janela_teste.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zx::test {

struct ItemOrdemTeste {
    int produto = 0;  // 0: the fixture's product "PASTILHA DE FREIO" (made on first use)
    double quantidade = 1;
    double valor = 10;
    bool cancelado = false;  // ITEM_CANCELADO "Sim", with its cancellation date
    QString descricao;       // empty: the product's
};

struct OrdemTeste {
    int numero =
        0;  // 0: the next free number of the company (MAX + 1); the generator is left alone
    int cliente = 0;
    int veiculo = 0;
    int atendente = 0;
    QString status = QStringLiteral("Aberta");
    QString descricao = QStringLiteral("REVISAO GERAL");
    QDate emissao = QDate::currentDate();
    QDate previsao = QDate::currentDate().addDays(1);
    int km = 0;
    int original = 0;  // 0: the order's own number
    int versao = 1;
    QString dav_impresso = QStringLiteral("1");
    QDate dav_impresso_data;  // null: none
    double total = 0;         // 0: the sum of the non-cancelled items
    int empresa = 0;          // 0: the logged company
    std::vector<ItemOrdemTeste> itens;
};

class OrdemServicoTest : public JanelaTest {
protected:
    void SetUp() override;

    // A person with TIPO_CLIENTE "2" (customer), in a city "LONDRINA - PR"; `codigo` 0: the next
    // one.
    int criaCliente(const QString& nome = QStringLiteral("JOAO DA SILVA"), int codigo = 0,
                    const QString& email = {});
    // A person who is not a customer (TIPO_CLIENTE "1").
    int criaPessoa(const QString& nome, int codigo = 0);
    // A seller of `empresa` (0: the logged one), active unless `inativo`.
    int criaAtendente(const QString& nome = QStringLiteral("CARLOS VENDEDOR"), int empresa = 0,
                      bool inativo = false, int codigo = 0);
    // An employee (TIPO_FUNCIONARIO "2") of `empresa` (0: the logged one).
    int criaFuncionario(const QString& nome, int empresa = 0, bool inativo = false, int codigo = 0);
    int criaMarca(const QString& descricao = QStringLiteral("VOLKSWAGEN"), int codigo = 0);
    // 0 marca: the fixture's brand (made on first use).
    int criaModelo(const QString& descricao = QStringLiteral("GOL 1.0"), int marca = 0,
                   int codigo = 0);
    // A vehicle of the logged company; 0 modelo: the fixture's model (made on first use).
    int criaVeiculo(const QString& placa = QStringLiteral("ABC-1234"),
                    const QString& descricao = QStringLiteral("GOL BRANCO"), int modelo = 0,
                    int codigo = 0);
    void criaProprietario(int veiculo, int pessoa);
    // A product (TIPO "Revenda" or "Prestação de Serviço").
    int criaProduto(const QString& descricao, const QString& tipo = QStringLiteral("Revenda"),
                    int codigo = 0);
    // The order and its items (SEQ 1 upwards); returns its number. Customer, vehicle and
    // attendant 0: the fixture's own (made on first use).
    int criaOrdem(const OrdemTeste& ordem = {});
    // Sets the generator "MOV_ORDEM_SERVICO_<empresa>" so that the next number it gives is
    // `proximo`.
    void defineGeradorOrdem(int proximo);
    // Company columns, e.g. empresa("PERMITE_OS_MESMO_VEICULO = '2'").
    void empresa(const QString& atribuicoes);

    // The fixture's own people and vehicle (made on first use).
    int clientePadrao();
    int atendentePadrao();
    int veiculoPadrao();

private:
    int proximoCodigo(const QString& tabela, const QString& filtro = {});
    int cliente_ = 0, atendente_ = 0, veiculo_ = 0, marca_ = 0, modelo_ = 0, produto_ = 0;
    int cidade_ = 0;

protected:
    // A piece of equipment of the logged company brought in for repair; `receita` > 0 ties it to
    // that prescription (MOV_RECEITA_MEDICA).
    int criaEquipamento(const QString& descricao = QStringLiteral("NOTEBOOK DELL"),
                        const QString& marca = QStringLiteral("DELL"), int receita = 0);
    // A technical-assistance order: `ordem` without a vehicle, on that equipment (0: a new one)
    // and technician (0: a new employee), with its forma de cobrança.
    int criaOrdemAssistencia(const OrdemTeste& ordem = {}, int equipamento = 0, int tecnico = 0,
                             const QString& forma_cobranca = QStringLiteral("Defeito"));
};

}  // namespace zx::test
