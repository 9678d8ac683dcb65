#include "biblioteca_relatorios/etiquetas_nutricionais.h"
#include "biblioteca_relatorios/protege.h"

#include "common/mensagens.h"
#include "platform/report/pdf_output.h"
#include "platform/report/preview_window.h"
#include "platform/report/printer_output.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/formato.h"

#include <QByteArray>

#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace zx::biblioteca {
namespace {

using namespace report;
using Etiqueta = EtiquetaNutricionalDll;
using Empresa = EmpresaEtiquetaDll;

QString txt(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

// An amount as its column reads: up to 15 significant digits, no trailing zeros, no thousands
// separator, decimal comma; empty for an empty value.
QString geral(double v) {
    if (std::isnan(v)) {
        return {};
    }
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

double ou_zero(double v) {
    return std::isnan(v) ? 0.0 : v;
}

QString unidade_porcao(int u) {
    switch (u) {
        case 1:
            return QStringLiteral("g");
        case 2:
            return QStringLiteral("ml");
        case 3:
            return QStringLiteral("un");
        default:
            return {};
    }
}

// One nutrient line: caption, the amount's column and unit, and the daily reference (0: %VD
// left blank, -1: "**", the value not established).
struct Nutriente {
    const char* legenda;
    double Etiqueta::*valor;
    const char* unidade;
    double referencia;
};

QString valor_diario(const Etiqueta& e, const Nutriente& n, const QString& mascara,
                     const QString& sufixo) {
    if (n.referencia == 0) {
        return {};
    }
    if (n.referencia < 0) {
        return QStringLiteral("**");
    }
    return ui::formataNumero(ou_zero(e.*n.valor) * 100.0 / n.referencia, mascara) + sufixo;
}

const Nutriente kPadrao[] = {
    {"Valor Calórico", &Etiqueta::valor_energetico, " Kcal", 2000},
    {"Carboidratos", &Etiqueta::carboidratos, "g", 300},
    {"Proteínas", &Etiqueta::proteinas, "g", 50},
    {"Gorduras Tot.", &Etiqueta::gordura_total, "g", 65},
    {"Gorduras Sat.", &Etiqueta::gordura_saturada, "g", 20},
    {"Colesterol", &Etiqueta::colesterol, "mg", 300},
    {"Fibra Alimentar", &Etiqueta::fibra_alimentar, "g", 25},
    {"Ferro", &Etiqueta::ferro, "mg", 18},
    {"Sódio", &Etiqueta::sodio, "mg", 2000},
};
const Nutriente kTresColunas[] = {
    {"Valor energético", &Etiqueta::valor_energetico, "kcal", 2000},
    {"Carboidratos", &Etiqueta::carboidratos, "g", 300},
    {"Proteínas", &Etiqueta::proteinas, "g", 50},
    {"Gorduras Totais", &Etiqueta::gordura_total, "g", 65},
    {"Gord. Stauradas", &Etiqueta::gordura_saturada, "g", 20},
    {"Gorduras Trans", &Etiqueta::gordura_trans, "g", 0},
    {"Fibra Alimentar", &Etiqueta::fibra_alimentar, "g", 25},
    {"Sódio", &Etiqueta::sodio, "mg", 2000},
};
const Nutriente kIndividual[] = {
    {"Valor energético", &Etiqueta::valor_energetico, "kcal", 2000},
    {"Carboidratos", &Etiqueta::carboidratos, "g", 300},
    {"Proteínas", &Etiqueta::proteinas, "g", 75},
    {"Gorduras Totais", &Etiqueta::gordura_total, "g", 55},
    {"Gord. Stauradas", &Etiqueta::gordura_saturada, "g", 22},
    {"Gorduras Trans", &Etiqueta::gordura_trans, "g", 0},
    {"Fibra Alimentar", &Etiqueta::fibra_alimentar, "g", 25},
    {"Sódio", &Etiqueta::sodio, "mg", 2400},
};
const Nutriente kGiroRapido[] = {
    {"Valor Calórico", &Etiqueta::valor_energetico, "", 2000},
    {"Carboidratos", &Etiqueta::carboidratos, "g", 300},
    {"Proteínas", &Etiqueta::proteinas, "g", 75},
    {"Gorduras Tot.", &Etiqueta::gordura_total, "g", 55},
    {"Gorduras Satur.", &Etiqueta::gordura_saturada, "g", 22},
    {"Gorduras Trans", &Etiqueta::gordura_trans, "g", -1},
    {"Fibra Alimentar", &Etiqueta::fibra_alimentar, "g", 25},
    {"Sódio", &Etiqueta::sodio, "mg", 2400},
};

// A label's box on the page. Positions are given in millimetres as the label is read; a label
// read turned (90 or 270 degrees) has them mapped onto the page and its texts rotated.
class Tela {
public:
    Tela(Band& banda, QRectF caixaMm, int rotacao, int vaga)
        : banda_(banda), caixa_(caixaMm), rotacao_(rotacao), vaga_(QString::number(vaga)) {}

    Element& texto(const char* nome, double x, double y, double w, double h, const QString& t,
                   double pontos, bool negrito = false, Align alinha = Align::Left) {
        return texto(QString::fromLatin1(nome), x, y, w, h, t, pontos, negrito, alinha);
    }
    Element& texto(const QString& nome, double x, double y, double w, double h, const QString& t,
                   double pontos, bool negrito = false, Align alinha = Align::Left) {
        Element e = Element::label(nome + QLatin1Char('_') + vaga_, pagina(x, y, w, h), t,
                                   Font{QStringLiteral("Arial"), pontos, negrito}, alinha);
        e.rotation = rotacao_;
        return banda_.add(e);
    }
    Element& quebra(const char* nome, double x, double y, double w, double h, const QString& t,
                    double pontos) {
        Element& e = texto(nome, x, y, w, h, t, pontos);
        e.wordWrap = true;
        return e;
    }
    void caixa(const char* nome, double x, double y, double w, double h) {
        banda_.add(Element::box(QString::fromLatin1(nome) + QLatin1Char('_') + vaga_,
                                pagina(x, y, w, h), 0.8));
    }
    void imagem(const char* nome, double x, double y, double w, double h, const QByteArray& dados) {
        Element e = Element::imageOf(QString::fromLatin1(nome) + QLatin1Char('_') + vaga_,
                                     pagina(x, y, w, h));
        if (e.loadImageData(dados)) {
            banda_.add(e);
        }
    }

    // An element this label already holds.
    Element& elemento(const QString& nome) { return banda_.element(nome + QLatin1Char('_') + vaga_); }

private:
    QRectF pagina(double x, double y, double w, double h) const {
        QRectF r;
        if (rotacao_ == 90) {
            r = {caixa_.x() + y, caixa_.y() + caixa_.height() - x - w, h, w};
        } else if (rotacao_ == 270) {
            r = {caixa_.x() + caixa_.width() - y - h, caixa_.y() + x, h, w};
        } else {
            r = {caixa_.x() + x, caixa_.y() + y, w, h};
        }
        return {mmToPx(r.x()), mmToPx(r.y()), mmToPx(r.width()), mmToPx(r.height())};
    }

    Band& banda_;
    QRectF caixa_;
    int rotacao_;
    QString vaga_;
};

// The nutrient lines from `y`, `passo` apart: caption, amount and %VD in their columns.
void linhas_nutrientes(Tela& t, const Etiqueta& e, const Nutriente* n, int quantos, double x,
                       double y, double passo, const double (&larguras)[3], double pontos,
                       const QString& mascara, const QString& sufixo) {
    for (int i = 0; i < quantos; ++i, y += passo) {
        const QString k = QString::fromUtf8(n[i].legenda);
        t.texto(QStringLiteral("legenda ") + k, x, y, larguras[0], passo, k, pontos);
        t.texto(QStringLiteral("quantidade ") + k, x + larguras[0], y, larguras[1], passo,
                geral(e.*n[i].valor) + (std::isnan(e.*n[i].valor) ? QString()
                                                                  : QString::fromUtf8(n[i].unidade)),
                pontos, false, Align::Right);
        t.texto(QStringLiteral("vd ") + k, x + larguras[0] + larguras[1], y, larguras[2], passo,
                valor_diario(e, n[i], mascara, sufixo), pontos, false, Align::Right);
    }
}

QString endereco(const Empresa& c) {
    return txt(c.endereco) + QStringLiteral(",") + txt(c.numero) + QStringLiteral(" - ") +
           txt(c.nome_cidade) + QStringLiteral("-") + txt(c.estado);
}

QString cep_fone(const Empresa& c) {
    return QStringLiteral("CEP ") + txt(c.cep) + QStringLiteral(" - Fone: ") + txt(c.fone);
}

QString porcao(const Etiqueta& e, const QString& entre) {
    return geral(e.quantidade_porcao) + entre + unidade_porcao(e.unidade_porcao);
}

void tabela_padrao(Tela& t, const Etiqueta& e, double x, double y, double w) {
    t.texto("titulo_tabela", x, y, w, 5, QStringLiteral("Informação Nutricional"), 8, true,
            Align::Center);
    t.texto("porcao", x, y + 5, w - 18, 4, QStringLiteral("Porção ") + porcao(e, QStringLiteral(" ")),
            6);
    t.texto("cabecalho_vd", x + w - 18, y + 5, 18, 4, QStringLiteral("% VD (*)"), 6, true,
            Align::Right);
    linhas_nutrientes(t, e, kPadrao, 9, x, y + 9.5, 4, {w * 0.42, w - w * 0.42 - 18, 18}, 6,
                      QStringLiteral("0.0"), QStringLiteral("%"));
}

void padrao(Tela& t, const Etiqueta& e, const Empresa& c) {
    if (c.logo && c.tamanho_logo > 0) {
        t.imagem("logo", 0, 0, 22, 12, QByteArray(c.logo, c.tamanho_logo));
    }
    t.quebra("descricao", 0, 13, 55, 10, txt(e.descricao), 9).font.bold = true;
    t.texto("rotulo_producao", 0, 25, 55, 4, QStringLiteral("Data de Produção/LOTE"), 7);
    t.texto("branco_producao", 0, 30, 30, 4, QStringLiteral("___/___/___"), 7);
    t.texto("rotulo_validade", 0, 36, 55, 4, QStringLiteral("Data de VALIDADE"), 7);
    t.texto("branco_validade", 0, 41, 30, 4, QStringLiteral("___/___/___"), 7);
    t.texto("volumes", 0, 50, 20, 4, QStringLiteral("VOLUMES:"), 7, true);
    t.texto("empresa", 0, 62, 55, 4, txt(c.nome), 6.5, true, Align::Right);
    t.texto("cnpj", 0, 66, 55, 4, txt(c.cnpj_cpf), 6, false, Align::Right);
    t.texto("endereco", 0, 70, 55, 4, endereco(c), 6, false, Align::Right);
    t.texto("cep", 0, 74, 55, 4, cep_fone(c), 6, false, Align::Right);
    tabela_padrao(t, e, 57, 0, 56);
    t.quebra("informacoes_tecnicas", 57, 47, 56, 36, txt(e.informacoes_tecnicas), 5.5);
}

void acougue(Tela& t, const Etiqueta& e, const Empresa& c) {
    t.texto("descricao", 0, 0, 84, 6, txt(e.descricao), 9, true);
    t.texto("rotulo_producao", 0, 7, 40, 4, QStringLiteral("Data de Produção/LOTE"), 6.5);
    t.texto("branco_producao", 0, 11, 25, 4, QStringLiteral("___/___/___"), 6.5);
    t.texto("lote", 27, 11, 57, 4, txt(e.lote), 6.5);
    t.texto("rotulo_validade", 0, 16, 40, 4, QStringLiteral("Data de VALIDADE"), 6.5);
    t.texto("branco_validade", 0, 20, 25, 4, QStringLiteral("___/___/___"), 6.5);
    tabela_padrao(t, e, 0, 26, 84);
    t.texto("origem", 0, 72, 84, 4, txt(e.origem), 6);
    t.quebra("informacoes_tecnicas", 0, 76, 84, 10, txt(e.informacoes_tecnicas), 5.5);
    t.caixa("figura", 0, 87, 20, 12);
    t.texto("empresa", 22, 86, 62, 3.4, txt(c.nome), 6, true, Align::Right);
    t.texto("cnpj", 22, 89.4, 62, 3.4, txt(c.cnpj_cpf), 5.5, false, Align::Right);
    t.texto("endereco", 22, 92.8, 62, 3.4, endereco(c), 5.5, false, Align::Right);
    t.texto("cep", 22, 96.2, 62, 3.4, cep_fone(c), 5.5, false, Align::Right);
}

void individual(Tela& t, const Etiqueta& e, const Empresa&) {
    const QString tecnicas = txt(e.informacoes_tecnicas);
    t.quebra("descricao", 0, 0, 71, 7.5, txt(e.descricao), 10).font.bold = true;
    t.texto("ingredientes1", 0, 8, 71, 3.5, tecnicas.left(50), 6);
    t.texto("ingredientes2", 0, 11.5, 71, 3.5, tecnicas.mid(50), 6);
    t.texto("fabricacao", 0, 16, 24, 4, txt(e.data_fabricacao), 6.5);
    t.texto("validade", 24, 16, 24, 4, txt(e.data_validade), 6.5);
    t.texto("lote", 48, 16, 23, 4, txt(e.lote), 6.5);
    const QString resfriamento = txt(e.resfriamento);
    const bool resfria = !resfriamento.isEmpty();
    t.texto("resfriado1", 0, 21, 35, 3.5, resfria ? QStringLiteral("Manter resfriado") : QString(), 6);
    t.texto("resfriado2", 0, 24.5, 35, 3.5,
            resfria ? QStringLiteral("até ") + resfriamento : QString(), 6);
    t.texto("peso", 36, 21, 35, 4,
            (geral(e.peso_bruto) + QStringLiteral(" ") + txt(e.unidade_calculo)).toLower(), 7, true,
            Align::Right);
    t.texto("titulo_tabela", 0, 30, 71, 4, QStringLiteral("INFORMAÇÃO NUTRICIONAL"), 7, true,
            Align::Center);
    t.texto("porcao", 0, 34, 50, 3.5,
            QStringLiteral("Qtde/porção: ") + porcao(e, QStringLiteral(" ")), 6);
    t.texto("cabecalho_vd", 50, 34, 21, 3.5, QStringLiteral("% VD (*)"), 6, true, Align::Right);
    linhas_nutrientes(t, e, kIndividual, 8, 0, 38, 3.5, {30, 20, 21}, 6, QStringLiteral("0.0"),
                      QString());
    t.texto("observacao", 0, 67, 71, 3.5, txt(e.observacao), 6, true);
    t.texto("rodape1", 0, 71, 71, 3.5, QStringLiteral("Valor diário com base em uma"), 5.5);
    t.texto("rodape2", 0, 74.5, 71, 3.5, QStringLiteral("dieta de 2000 kcal"), 5.5);
    t.texto("registro1", 0, 80, 71, 3.5, QStringLiteral("RÓTULO REGISTRADO NA "), 6);
    t.texto("registro2", 0, 83.5, 50, 3.5, QStringLiteral("PM/PG SOB O NÚMERO:"), 6);
    t.texto("registro3", 50, 83.5, 21, 3.5, QStringLiteral("001/001"), 6, true, Align::Right);
}

QString peso_embalagem(const Etiqueta& e) {
    return ou_zero(e.peso_embalagem) > 0
               ? QStringLiteral("Peso da embalagem ") + geral(e.peso_embalagem) + QStringLiteral("g")
               : QString();
}

bool sem_gluten(const Etiqueta& e) {
    return txt(e.contem_gluten) != QLatin1String("2");
}

void tres_colunas(Tela& t, const Etiqueta& e, const Empresa&) {
    const QString tecnicas = txt(e.informacoes_tecnicas);
    const double p = 2.6;
    t.texto("descricao", 0, 0, 100, 4.5, txt(e.descricao).left(36), 8, true, Align::Center);
    t.texto("ingredientes1", 0, 5, 100, p, tecnicas.left(65), 5);
    t.texto("ingredientes2", 0, 5 + p, 100, p, tecnicas.mid(65, 65), 5);
    t.texto("rotulo_fabricacao", 0, 10.5, 34, p, QStringLiteral("Data de Fabricação / Lote"), 5);
    t.texto("fabricacao", 34, 10.5, 20, p, txt(e.data_fabricacao), 5, true);
    t.texto("rotulo_validade", 56, 10.5, 14, p, QStringLiteral("Validade"), 5);
    t.texto("validade", 70, 10.5, 20, p, txt(e.data_validade), 5, true);
    t.texto("registro", 0, 13.3, 100, p,
            QStringLiteral("Rótulo registrado na PMPG sob o nº: ") + txt(e.codigo_cidasc), 5);
    t.texto("gluten", 0, 16, 100, p, QStringLiteral("NÃO CONTÉM GLÚTEN"), 5, true).visible =
        sem_gluten(e);
    // A blank chilling text leaves its line empty rather than claim a temperature.
    t.texto("resfriamento", 0, 18.7, 100, p, txt(e.resfriamento).trimmed(), 5);
    t.texto("conservacao", 0, 21.4, 100, p, txt(e.conservacao), 5);
    t.texto("pesado", 0, 24.1, 100, p, QStringLiteral("DEVE SER PESADO NA PRESENÇA DO CONSUMIDOR"),
            5, true);
    t.texto("peso_embalagem", 0, 26.8, 85, p, peso_embalagem(e), 5);
    t.caixa("figura", 88, 28, 10, 5);
    t.texto("titulo_tabela", 102, 0, 86, 3.2, QStringLiteral("INFORMAÇÃO NUTRICIONAL"), 6, true,
            Align::Center);
    t.texto("porcao", 102, 3.3, 56, p,
            QStringLiteral("Qtde/porção: ") + porcao(e, QStringLiteral(" ")), 5);
    t.texto("cabecalho_vd", 160, 3.3, 28, p, QStringLiteral("(*) VD%"), 5, true, Align::Right);
    linhas_nutrientes(t, e, kTresColunas, 8, 102, 6, p, {30, 28, 28}, 5, QStringLiteral("0.0"),
                      QString());
    t.texto("rodape1", 102, 27.3, 86, p, QStringLiteral("(*) Valor diário com base"), 4.5);
    t.texto("rodape2", 102, 27.3 + p, 86, p, QStringLiteral("em uma dieta de 2000 kcal"), 4.5);
}

QString data_ou_branco(const char* d) {
    const QString t = txt(d).trimmed();
    return ui::leData(t) ? t : QStringLiteral("___/___/___");
}

void giro_rapido(Tela& t, const Etiqueta& e, const Empresa&) {
    const QString d = txt(e.descricao);
    for (int i = 0; i < 3; ++i) {
        const char* nomes[] = {"titulo1", "titulo2", "titulo3"};
        t.texto(nomes[i], 0, i * 6.0, 74, 6, d.mid(i * 22, 22).trimmed(), 11, true, Align::Center);
    }
    t.texto("titulo_tabela", 0, 19, 74, 4.5, QStringLiteral("INFORMAÇÃO NUTRICIONAL"), 8, true,
            Align::Center);
    t.texto("porcao", 0, 23.5, 74, 4, QStringLiteral("Porção ") + porcao(e, QString()), 7, false,
            Align::Center);
    const double larguras[3] = {13, 17, 6};
    for (int parte = 0; parte < 2; ++parte) {
        const double x = parte * 38.0;
        const char* q[] = {"cabecalho_qtde1", "cabecalho_qtde2"};
        const char* v[] = {"cabecalho_vd1", "cabecalho_vd2"};
        t.texto(q[parte], x + larguras[0], 28, larguras[1], 3.2, QStringLiteral("Qtde por Porção"),
                4.5, true, Align::Right);
        t.texto(v[parte], x + larguras[0] + larguras[1], 28, larguras[2], 3.2,
                QStringLiteral("%VD(*)"), 4.5, true, Align::Right);
        linhas_nutrientes(t, e, kGiroRapido + parte * 4, 4, x, 31.5, 3.2, larguras, 4.5,
                          QStringLiteral("0"), QStringLiteral("%"));
    }
    // The energy also in kJ.
    const QString energia = geral(e.valor_energetico);
    t.elemento(QStringLiteral("quantidade Valor Calórico")).text =
        energia.isEmpty() ? QString()
                          : energia + QStringLiteral(" kcal = ") +
                                ui::formataNumero(ou_zero(e.valor_energetico) * 4.2,
                                                  QStringLiteral("0")) +
                                QStringLiteral("kJ");
    const char* rodapes[] = {
        "* Valores Diários de Referência com base em uma dieta de 2.000 kcal ou",
        "8400 kJ. Seus valores diários podem ser maiores ou menores",
        "dependendo de suas necessidades.", "** Valor Diário não estabelecido."};
    const char* nomesRodape[] = {"rodape1", "rodape2", "rodape3", "rodape4"};
    for (int i = 0; i < 4; ++i) {
        t.texto(nomesRodape[i], 0, 45 + i * 3.0, 74, 3, QString::fromUtf8(rodapes[i]), 4.5);
    }
    t.caixa("caixa_ingredientes", 0, 58, 74, 24);
    t.quebra("ingredientes", 1, 59, 72, 22, txt(e.informacoes_tecnicas), 5.5);
    t.texto("gluten", 0, 83, 74, 4, QStringLiteral("NÃO CONTÉM GLÚTEN"), 7, true, Align::Center)
        .visible = sem_gluten(e);
    const QString resfriamento = txt(e.resfriamento).trimmed();
    t.caixa("caixa_conservacao", 0, 88, 74, 14);
    t.quebra("conservacao", 1, 89, 72, 12,
             resfriamento.isEmpty() ? txt(e.conservacao)
                                    : txt(e.resfriamento) + QLatin1Char('\n') + txt(e.conservacao),
             5.5);
    const bool porPeso = txt(e.venda_por_peso) == QLatin1String("2");
    const bool pesado = !porPeso && txt(e.pesado_na_venda) == QLatin1String("2");
    t.texto("venda_por_peso", 0, 103, 74, 5, porPeso ? QStringLiteral("VENDA POR PESO") : QString(),
            8, true, Align::Center);
    t.texto("pesado1", 0, 103, 74, 4, pesado ? QStringLiteral("PESADO NA PRESENÇA") : QString(), 7,
            true, Align::Center);
    t.texto("pesado2", 0, 107, 74, 4, pesado ? QStringLiteral("DO CONSUMIDOR") : QString(), 7, true,
            Align::Center);
    t.texto("peso_embalagem", 0, 112, 74, 4, peso_embalagem(e), 6);
    t.texto("rotulo_fabricacao1", 0, 117, 28, 3.5, QStringLiteral("Data de Fabricação"), 6);
    t.texto("rotulo_fabricacao2", 0, 120.5, 28, 3.5, QStringLiteral("/ Lote"), 6);
    t.texto("fabricacao", 28, 118.5, 22, 4, data_ou_branco(e.data_fabricacao), 6.5, true);
    t.texto("rotulo_validade", 0, 125, 28, 3.5, QStringLiteral("Validade:"), 6);
    t.texto("validade", 28, 125, 22, 4, data_ou_branco(e.data_validade), 6.5, true);
    const QString cidasc = txt(e.codigo_cidasc).trimmed();
    t.texto("registro", 0, 131, 74, 3.5,
            cidasc.isEmpty() ? QString()
                             : QStringLiteral("Rótulo Registrado na PMPG-SIM SOB Nº ") + txt(e.codigo_cidasc),
            5.5);
    t.texto("industria", 0, 135, 50, 3.5, QStringLiteral("INDÚSTRIA BRASILEIRA"), 6, true);
    if (ou_zero(e.peso_liquido) > 1) {
        t.caixa("selo_grande", 52, 118, 22, 22);
    } else {
        t.caixa("selo_pequeno", 60, 126, 14, 14);
    }
}

using Desenho = void (*)(Tela&, const Etiqueta&, const Empresa&);

struct Layout {
    const char* modelo;
    double largura, altura;  // the page, mm
    double margem;           // inner margin, mm
    int por_pagina;          // labels side by side
    int rotacao;
    Desenho desenha;
};

const Layout kLayouts[] = {
    {"ETIQUETA PADRAO", 119, 90, 3, 1, 0, padrao},
    {"ETIQUETA ACOUGUE", 90, 105, 3, 1, 0, acougue},
    {"ETIQUETA INFORMAÇÃO NUTRICIONAL INDIVIDUAL", 110, 73, 1, 1, 270, individual},
    {"ETIQUETA INFORMAÇÃO NUTRICIONAL 3 COLUNAS", 104, 190, 1, 3, 90, tres_colunas},
    {"ETIQUETA INFORMAÇÃO NUTRICIONAL GIRO RÁPIDO", 80, 150, 3, 1, 0, giro_rapido},
};

}  // namespace

int imprime_etiquetas_nutricionais(const QString& modelo, const QString& porta, int destino,
                                   const EmpresaEtiquetaDll& empresa,
                                   const EtiquetaNutricionalDll* etiquetas, int quantidade) {
    const Layout* layout = nullptr;
    for (const Layout& l : kLayouts) {
        if (modelo == QString::fromUtf8(l.modelo)) {
            layout = &l;
        }
    }
    if (!layout || quantidade <= 0 || (destino != 1 && destino != 2)) {
        return 0;
    }
    Report r;
    r.title = modelo;
    r.page = PageSetup::custom(layout->largura, layout->altura);
    r.page.marginLeftMm = r.page.marginRightMm = r.page.marginTopMm = r.page.marginBottomMm =
        layout->margem;
    const int paginas = (quantidade + layout->por_pagina - 1) / layout->por_pagina;
    MemoryRowSource fonte({QStringLiteral("PAGINA")});
    for (int p = 0; p < paginas; ++p) {
        fonte.append({p});
    }
    r.source = &fonte;
    const double largura = layout->largura - 2 * layout->margem;
    const double altura = layout->altura - 2 * layout->margem;
    Band& banda = r.addBand(BandKind::Detail, QStringLiteral("etiquetas"), mmToPx(altura) - 1);
    banda.newPageBefore = true;
    // Each page's labels are drawn afresh from their rows: nothing of one label stays on the
    // next.
    banda.beforePrint = [&](Band& b, Context& c) {
        b.elements.clear();
        const int pagina = c.value(QStringLiteral("PAGINA")).toInt();
        const double vaga = largura / layout->por_pagina;
        for (int k = 0; k < layout->por_pagina; ++k) {
            const int i = pagina * layout->por_pagina + k;
            if (i >= quantidade) {
                break;
            }
            Tela t(b, QRectF(k * vaga, 0, vaga, altura), layout->rotacao, k + 1);
            layout->desenha(t, etiquetas[i], empresa);
        }
    };
    Job job{{&r}, {}};
    PdfInfo info;
    info.title = QStringLiteral("Etiquetas de Informação Nutricional");
    info.creator = QStringLiteral("Zentorix");
    if (destino == 1) {
        PreviewWindow janela(job, info);
        janela.setObjectName(QStringLiteral("frmvisualizacao_relatorio"));
        janela.setWindowTitle(info.title);
        janela.exec();
    } else if (porta.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        writePdf(job, porta, info);
    } else {
        PrintOptions opcoes;
        opcoes.printerName = porta;
        opcoes.documentName = info.title;
        printJob(job, opcoes);
    }
    return quantidade;
}

}  // namespace zx::biblioteca

// The routine the program fetches by name: nothing may leave it as an exception.
extern "C" __attribute__((visibility("default"))) int imprime_etiqueta_informacao_nutricional(
    const char* modelo, const char* porta, int destino, const zx::EmpresaEtiquetaDll* empresa,
    const zx::EtiquetaNutricionalDll* etiquetas, int quantidade) {
    int impressas = 0;
    zx::biblioteca::protege([&] {
        impressas = zx::biblioteca::imprime_etiquetas_nutricionais(
            QString::fromUtf8(modelo ? modelo : ""), QString::fromUtf8(porta ? porta : ""), destino,
            *empresa, etiquetas, quantidade);
    });
    return impressas;
}
