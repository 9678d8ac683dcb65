#pragma once
// The EFD ICMS/IPI (SPED Fiscal) file of a stored inventory: block H with the registers of
// block 0 it refers to, the other blocks opened empty and block 9's counts. Each register is a
// declaration of its fields per layout version; a line is built only through it.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zx::db {
class Connection;
}

namespace zx::sped_inventario {

enum class Tipo { Numerico, Caractere };

struct Campo {
    const char* nome;
    Tipo tipo;
    int tamanho;      // 0: no limit
    int decimais;
    bool obrigatorio;
    bool exato;       // the size is the only one allowed (dates, codes)
    int desde = 0;    // first layout version carrying it
};

struct Registro {
    const char* nome;
    std::vector<Campo> campos;  // after REG
};

// The declaration of a register, null when unknown.
const Registro* registro(const QString& nome);
// Its fields in force under a layout version.
std::vector<const Campo*> campos(const Registro& registro, int versao);
// The layout version (COD_VER) in force on a date; empty outside the table.
std::optional<int> versao_leiaute(const QDate& data);

struct Empresa {
    QString nome, cnpj_cpf, uf, ie, im, perfil, atividade;
    int cod_mun = 0;
    QString cep, endereco, numero, bairro, fone, fax, email;
    QString conta_estoque;  // COD_CTA
    QString tipo_codigo_barras;
    QString contador_nome, contador_cpf, contador_crc, contador_cnpj, contador_cep, contador_endereco,
        contador_numero, contador_complemento, contador_bairro, contador_fone, contador_fax, contador_email;
    int contador_cod_mun = 0;
};

struct Item {
    int produto = 0;
    QString unidade;  // stored with the inventory's line
    double quantidade = 0;
    double custo = 0;
    double total = 0;
    // The product's registration (empty when the product no longer exists).
    bool cadastrado = false;
    QString descricao, ncm, cst, cest, lista_servico, codigo_barra;
    std::optional<int> tipo_item, genero;
    std::optional<double> aliquota_icms;
};

struct Unidade {
    QString codigo, descricao;
};

struct Dados {
    int numero = 0;
    QDate data_inicial, data_final;
    Empresa empresa;
    std::vector<Item> itens;         // in the inventory's order of lines
    std::vector<Unidade> unidades;   // of every line
};

// The stored inventory, its company, products and units; empty when the inventory is missing.
std::optional<Dados> le_dados(db::Connection& banco, int empresa, int numero);

// The first day of the reference month; motivo 1 to 5.
struct Opcoes {
    int motivo = 1;
    QDate mes_referencia;
};

// What stops the file, each as a line for the user: the reference month, the layout version,
// negative lines and every required value left empty. Empty: the file can be written.
QStringList verifica(const Dados& dados, const Opcoes& opcoes);

// The file's bytes (ISO-8859-1, CR LF). Call only after verifica() found nothing.
QByteArray monta_arquivo(const Dados& dados, const Opcoes& opcoes);

// Writes under a temporary name beside `arquivo` and renames it when complete, so a failed
// write leaves nothing; throws std::runtime_error with the reason.
void grava_arquivo(const QByteArray& conteudo, const QString& arquivo);

}  // namespace zx::sped_inventario
